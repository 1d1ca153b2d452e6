#include "platform/desktop_entry.h"

#include <cstdlib>
#include <filesystem>

namespace orvanta {

namespace {
std::string DataHome()
{
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
        return data;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share";
}
}  // namespace

std::string DesktopEntryPath()
{
    return DataHome() + "/applications/orvanta.desktop";
}

std::string DesktopIconPath()
{
    return DataHome() + "/icons/hicolor/256x256/apps/orvanta.png";
}

void RemoveDesktopEntry()
{
    const std::filesystem::path dataHome = DataHome();
    for (const std::filesystem::path file : {DesktopEntryPath(), DesktopIconPath()}) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        // The folders installation made for it go too, when nothing else
        // lives there; the data folder itself stays.
        for (auto folder = file.parent_path(); folder != dataHome && folder.has_relative_path();
             folder = folder.parent_path()) {
            if (!std::filesystem::remove(folder, ignored))
                break;
        }
    }
}

}  // namespace orvanta
