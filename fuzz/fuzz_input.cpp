/*
 * Gives file-reading code its input in two ways: a memfd reached through a /proc path, and named
 * files in a temp folder shared by the whole process. Both report failure through a state the
 * caller tests, a negative descriptor or an empty folder path, and not by throwing.
 */
#include "fuzz/fuzz_input.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace orvanta::fuzz {

MemoryFile::MemoryFile(const uint8_t* data, size_t size)
{
    fd_ = memfd_create("fuzz-input", MFD_CLOEXEC);
    if (fd_ < 0)
        return;
    // write may take only part of the data, so the loop continues from done.
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(fd_, data + done, size - done);
        if (n <= 0) {
            close(fd_);
            fd_ = -1;
            return;
        }
        done += size_t(n);
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile()
{
    if (fd_ >= 0)
        close(fd_);
}

namespace {

struct Folder {
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place; on failure path stays empty, which WriteRunFile
        // checks.
        if (mkdtemp(pattern.data()))
            path = pattern + "/";
    }
    ~Folder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

const std::string& RunFolder()
{
    static const Folder folder;
    return folder.path;
}

bool WriteRunFile(const std::string& name, std::string_view content)
{
    if (RunFolder().empty())
        return false;
    // Truncation keeps a longer earlier input from leaving its tail behind.
    std::ofstream out(RunFolder() + name, std::ios::binary | std::ios::trunc);
    out.write(content.data(), std::streamsize(content.size()));
    return bool(out);
}

}  // namespace orvanta::fuzz
