#pragma once
// Ways to hand a fuzz input to code that reads files: an anonymous memory
// file (nothing touches the disk) and one temp folder per run.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta::fuzz {

// Inputs above this size are skipped: the parsers read small files, and a
// few megabytes of media only slow the run down.
constexpr size_t kMaxInputSize = 1 << 20;

// The bytes as a file of its own, open until the object ends; Path() is a
// name any open() or libavformat reads it by.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    bool Ok() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

// Runs read(path) on the input as a memory file; the return value for
// libFuzzer (-1 rejects an input above the size cap).
template <typename Read>
int ReadAsFile(const uint8_t* data, size_t size, Read&& read)
{
    if (size > kMaxInputSize)
        return -1;
    const MemoryFile file(data, size);
    if (file.Ok())
        read(file.Path());
    return 0;
}

// A folder made once per process under the temp folder, with its trailing
// "/", removed at exit.
const std::string& RunFolder();
// Writes content to RunFolder() + name; false when that fails.
bool WriteRunFile(const std::string& name, std::string_view content);

}  // namespace orvanta::fuzz
