/* A gate for runs that must still be going when a test looks at them.
 *
 * Loaded into the program under test with LD_PRELOAD. Reads from a regular
 * file whose path contains ORVANTA_GATE_MARKER wait, once they reach past
 * ORVANTA_GATE_FREE_BYTES of that file, for as long as the file named by
 * ORVANTA_GATE_FILE exists. The test creates the gate file to hold a run at
 * a known point and removes it to let the run go on, so nothing depends on
 * how fast the machine is. Every other read passes straight through.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

typedef ssize_t (*read_fn)(int, void*, size_t);
typedef ssize_t (*pread_fn)(int, void*, size_t, off_t);
typedef void (*any_fn)(void);

/* dlsym gives an object pointer; copying it keeps ISO C's rules. */
static any_fn next_symbol(const char* name)
{
    void* symbol = dlsym(RTLD_NEXT, name);
    any_fn fn;
    memcpy(&fn, &symbol, sizeof fn);
    return fn;
}

static int gated_file(int fd)
{
    const char* marker = getenv("ORVANTA_GATE_MARKER");
    if (marker == NULL || *marker == '\0')
        return 0;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    path[n] = '\0';
    return strstr(path, marker) != NULL;
}

/* Waits while the gate file exists, when a read that ends at end_offset
 * goes beyond the free part of a gated file. */
static void wait_at_gate(int fd, long long end_offset)
{
    const char* gate = getenv("ORVANTA_GATE_FILE");
    if (gate == NULL || *gate == '\0')
        return;
    const char* free_text = getenv("ORVANTA_GATE_FREE_BYTES");
    long long free_bytes = free_text != NULL ? atoll(free_text) : 0;
    if (end_offset <= free_bytes || !gated_file(fd))
        return;
    const struct timespec pause = {0, 10 * 1000 * 1000};
    while (access(gate, F_OK) == 0)
        nanosleep(&pause, NULL);
}

ssize_t read(int fd, void* buf, size_t count)
{
    static read_fn real_read;
    if (real_read == NULL)
        real_read = (read_fn)next_symbol("read");
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (at >= 0)
        wait_at_gate(fd, (long long)at + (long long)count);
    return real_read(fd, buf, count);
}

static ssize_t gated_pread(const char* name, int fd, void* buf, size_t count, off_t offset)
{
    pread_fn real = (pread_fn)next_symbol(name);
    wait_at_gate(fd, (long long)offset + (long long)count);
    return real(fd, buf, count, offset);
}

ssize_t pread(int fd, void* buf, size_t count, off_t offset)
{
    return gated_pread("pread", fd, buf, count, offset);
}

ssize_t pread64(int fd, void* buf, size_t count, off_t offset)
{
    return gated_pread("pread64", fd, buf, count, offset);
}
