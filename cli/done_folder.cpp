#include "cli/done_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "conversion/output_path.h"
#include "core/source_facts.h"
#include "engine/temporary_output.h"

namespace orvanta::cli {

namespace {

// The free path for name in folder.
std::string FreePathFor(const std::string& folder, const std::string& name)
{
    const std::string ext = FileExtension(name);
    return FreeOutputPath(folder, name.substr(0, name.size() - ext.size()), ext);
}

// A rename that fails with EEXIST instead of replacing.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    int result = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        result = link(from.c_str(), to.c_str());
        if (result == 0)
            unlink(from.c_str());
    }
    return result;
}

// Copies source to target through a temporary file beside it, then
// removes the source.
bool CopyAcross(const std::string& source, const std::string& target, std::string& error)
{
    TemporaryOutput temporary;
    if (!temporary.create(target, error))
        return false;
    std::error_code ec;
    std::filesystem::copy_file(source, temporary.path(), std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!temporary.commit(error))
        return false;
    if (unlink(source.c_str()) != 0) {
        error = std::strerror(errno);
        unlink(target.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool MoveIntoFolder(const std::string& source, const std::string& folder, std::string& moved, std::string& error)
{
    const std::string name = FileNameWithoutFolder(source);
    // A name taken between the look and the rename is looked for again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        moved = FreePathFor(folder, name);
        if (RenameNoReplace(source, moved) == 0)
            return true;
        if (errno == EXDEV)
            return CopyAcross(source, moved, error);
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
    }
    error = std::strerror(EEXIST);
    return false;
}

}  // namespace orvanta::cli
