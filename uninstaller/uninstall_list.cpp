/*
 * Turns the text of the uninstall list into lines, and a single line into a kind and a path.
 * LoadUninstallList reads the whole file, splits it and checks the header; ReadUninstallEntry is
 * then called for one later line at a time and keeps no state.
 */
#include "uninstaller/uninstall_list.h"

#include <fstream>
#include <iterator>

namespace orvanta {

namespace {
constexpr const char* kSubFoldersMarker = "<SDIR>";
constexpr const char* kFolderMarker = "<DIR>";

std::string AfterFirst(const std::string& line, size_t count)
{
    return line.size() > count ? line.substr(count) : std::string();
}
}  // namespace

std::vector<std::string> SplitListLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    // A last line without a line end still counts, while a text that ends in one adds no empty
    // line.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

bool LoadUninstallList(const std::string& file, std::vector<std::string>& lines)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    // lines is replaced even when the header check then fails, so only a true result makes it
    // usable.
    lines = SplitListLines(text);
    return !lines.empty() && lines.front() == kUninstallListHeader;
}

UninstallEntry ReadUninstallEntry(const std::string& line)
{
    // "<SDIR>/opt/app" gives FolderAndParents and "/opt/app". A line with both markers counts as
    // this kind.
    if (line.find(kSubFoldersMarker) != std::string::npos)
        return {UninstallEntry::FolderAndParents, AfterFirst(line, std::char_traits<char>::length(kSubFoldersMarker))};
    if (line.find(kFolderMarker) != std::string::npos)
        return {UninstallEntry::Folder, AfterFirst(line, std::char_traits<char>::length(kFolderMarker))};
    return {UninstallEntry::File, line};
}

}  // namespace orvanta
