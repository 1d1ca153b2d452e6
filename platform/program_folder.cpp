/*
 * Locates the program and answers simple file system and processor queries, passing an error_code
 * to the file system calls so that their failures do not throw.
 */
#include "platform/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace orvanta {

std::string WithTrailingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ProgramFolder()
{
    // An empty ORVANTA_HOME counts as unset.
    if (const char* home = std::getenv("ORVANTA_HOME"); home && *home)
        return WithTrailingSlash(home);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return WithTrailingSlash(fs::current_path(ec).string());
    return WithTrailingSlash(exe.parent_path().string());
}

std::string ExecutableName()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).filename().string();
}

bool FolderExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool PathExists(const std::string& path)
{
    // symlink_status does not follow a final link, so a dangling link still counts as existing.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

int ProcessorCount()
{
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

}  // namespace orvanta
