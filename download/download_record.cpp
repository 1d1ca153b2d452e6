/*
 * Keeps the page address of each downloaded file in an INI file, which every call opens afresh by
 * its path.
 */
#include "download/download_record.h"

#include "platform/ini_file.h"

namespace orvanta {

namespace {

constexpr const char* kSection = "Download";

// A key may not hold what ends a key or starts a section.
bool UsableKey(const std::string& fileName)
{
    // A leading ";" is refused because it marks a comment line.
    return !fileName.empty() && fileName.find_first_of("=\r\n[]") == std::string::npos &&
           fileName.front() != ';';
}

}  // namespace

DownloadRecord::DownloadRecord(std::string folder) : path_(std::move(folder) + "Download.ini") {}

bool DownloadRecord::Record(const std::string& fileName, const std::string& pageUrl)
{
    return UsableKey(fileName) && IniFile(path_).WriteString(kSection, fileName, pageUrl);
}

std::string DownloadRecord::PageOf(const std::string& fileName) const
{
    if (!UsableKey(fileName))
        return {};
    return IniFile(path_).ReadString(kSection, fileName, "");
}

bool DownloadRecord::Forget(const std::string& fileName)
{
    // Record refuses such a name as well, so there is no key to delete and that counts as success.
    if (!UsableKey(fileName))
        return true;
    return IniFile(path_).DeleteKey(kSection, fileName);
}

}  // namespace orvanta
