/* A gate for runs that must still be going when a test looks at them.
 *
 * Loaded into the program under test with LD_PRELOAD. While the file named
 * by ORVANTA_GATE_FILE exists, reads from a regular file whose path contains
 * ORVANTA_GATE_MARKER are slowed once they pass ORVANTA_GATE_FREE_BYTES of
 * that file (a trickle of 1 KB per 20 ms, so that the run goes on and
 * reports progress) and wait once they reach ORVANTA_GATE_HOLD_BYTES
 * (default: the free bytes); either may be given as a share of the file's
 * size ("50%"). The test creates the gate file to hold a run
 * at a known point and removes it to let the run go on, so nothing depends
 * on how fast the machine is. When ORVANTA_GATE_HELD_FILE names a file, it
 * is created as a read starts to wait, so that the test knows the run is
 * held there. Every other read passes straight through.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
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

static long long env_bytes(const char* name, long long fallback, long long file_size)
{
    const char* text = getenv(name);
    if (text == NULL || *text == '\0')
        return fallback;
    const long long value = atoll(text);
    return strchr(text, '%') != NULL ? file_size * value / 100 : value;
}

/* For a read of count bytes at offset of fd: how many bytes it may read
 * now, after waiting at the gate as long as it says. */
static size_t pass_gate(int fd, long long offset, size_t count)
{
    const char* gate = getenv("ORVANTA_GATE_FILE");
    if (gate == NULL || *gate == '\0' || access(gate, F_OK) != 0)
        return count;
    if (!gated_file(fd))
        return count;
    struct stat st;
    const long long size = fstat(fd, &st) == 0 ? (long long)st.st_size : 0;
    const long long free_bytes = env_bytes("ORVANTA_GATE_FREE_BYTES", 0, size);
    const long long hold_bytes = env_bytes("ORVANTA_GATE_HOLD_BYTES", free_bytes, size);
    if (offset + (long long)count <= free_bytes)
        return count;
    const struct timespec pause = {0, 20 * 1000 * 1000};
    if (offset < free_bytes)
        return (size_t)(free_bytes - offset);  /* the free part first */
    if (offset < hold_bytes) {
        nanosleep(&pause, NULL);
        return count < 1024 ? count : 1024;
    }
    const char* held = getenv("ORVANTA_GATE_HELD_FILE");
    if (held != NULL && *held != '\0' && access(gate, F_OK) == 0) {
        const int marker = open(held, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (marker >= 0)
            close(marker);
    }
    while (access(gate, F_OK) == 0)
        nanosleep(&pause, NULL);
    return count;
}

ssize_t read(int fd, void* buf, size_t count)
{
    static read_fn real_read;
    if (real_read == NULL)
        real_read = (read_fn)next_symbol("read");
    off_t at = lseek(fd, 0, SEEK_CUR);
    if (at >= 0)
        count = pass_gate(fd, (long long)at, count);
    return real_read(fd, buf, count);
}

static ssize_t gated_pread(const char* name, int fd, void* buf, size_t count, off_t offset)
{
    pread_fn real = (pread_fn)next_symbol(name);
    return real(fd, buf, pass_gate(fd, (long long)offset, count), offset);
}

ssize_t pread(int fd, void* buf, size_t count, off_t offset)
{
    return gated_pread("pread", fd, buf, count, offset);
}

ssize_t pread64(int fd, void* buf, size_t count, off_t offset)
{
    return gated_pread("pread64", fd, buf, count, offset);
}
