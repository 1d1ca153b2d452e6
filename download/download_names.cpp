/*
 * Builds download file names byte by byte: LabelFormat cuts the format out of a label,
 * SafeSourceFormat reduces it to a short extension, and DownloadFileName joins that to the title
 * and index.
 */
#include "download/download_names.h"

#include <cctype>

namespace orvanta {

namespace {

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string SanitizeTitle(const std::string& title)
{
    std::string name = title;
    for (char& c : name)
        if (!IsAsciiAlnum(c))
            c = '_';
    return name;
}

std::string LabelFormat(const std::string& label)
{
    if (label.empty())
        return "flv";
    // Without a separator find_first_of gives npos and substr takes the whole label.
    return label.substr(0, label.find_first_of(",("));
}

std::string SafeSourceFormat(const std::string& format)
{
    size_t start = 0;
    // The cast matters: isspace is undefined for negative char values.
    while (start < format.size() && std::isspace(static_cast<unsigned char>(format[start])))
        ++start;
    std::string safe;
    // Stops at the blank after the first word: " m.p4 HD" gives "mp4".
    for (size_t i = start; i < format.size() && !std::isspace(static_cast<unsigned char>(format[i])); ++i)
        if (IsAsciiAlnum(format[i]) && safe.size() < 5)
            safe += format[i];
    return safe.empty() ? "flv" : safe;
}

std::string DownloadFolder(const std::string& programFolder)
{
    return programFolder + "Download_Video/";
}

std::string DownloadFileName(const std::string& title, int index, const std::string& format)
{
    return SanitizeTitle(title) + std::to_string(index) + "." + SafeSourceFormat(format);
}

}  // namespace orvanta
