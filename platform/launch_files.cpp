/*
 * Turns command-line arguments into absolute paths, and packs a path into the one-line open
 * request and unpacks it again. LaunchFiles sorts each argument into URI, absolute path or
 * relative path and keeps the order of args. OpenRequestLine and OpenRequestPath must change
 * together: the writer escapes "%" itself, so PercentDecoded gives back the exact bytes of a
 * non-empty path. The disk is not consulted, so a returned path may name nothing that exists.
 */
#include "platform/launch_files.h"

#include <strings.h>

#include <cctype>
#include <string_view>

namespace orvanta {

namespace {

constexpr std::string_view kOpenPrefix = "open ";

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%41" becomes "A"; a "%" not followed by two hex digits stays as it is.
std::string PercentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound keeps both digits inside the text: in "a%4" the "%" is at 1, 1 + 2 < 3 fails,
        // and the "%" is copied as it stands.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// "scheme:" at the start of arg (letters, digits, + - . after a letter).
bool HasScheme(std::string_view arg, std::string_view& scheme)
{
    const size_t colon = arg.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(arg[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(arg[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    // A view into arg, set only on success; it must not outlive the argument's text.
    scheme = arg.substr(0, colon);
    return true;
}

bool IsFileScheme(std::string_view scheme)
{
    return scheme.size() == 4 && strncasecmp(scheme.data(), "file", 4) == 0;
}

// The path of a "file:" URI: "file:///a", "file://localhost/a" or "file:/a".
bool FileUriPath(std::string_view uri, std::string& path)
{
    // Skips "file:" by its length, so the caller must have checked the scheme first.
    std::string_view rest = uri.substr(5);
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return false;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost")
            return false;  // a file of another machine
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest[0] != '/')
        return false;
    // Cut before decoding, so that an encoded "%3F" or "%23" stays part of the name. Without
    // either mark, npos makes substr take the whole rest.
    const size_t query = rest.find_first_of("?#");
    path = PercentDecoded(rest.substr(0, query));
    return true;
}

}  // namespace

std::vector<std::string> LaunchFiles(const std::vector<std::string>& args, const std::string& workingFolder)
{
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg.empty())
            continue;
        std::string_view scheme;
        // A path may hold a colon ("clip 12:30.mp4"); only a name that
        // starts with a URI's scheme and "//" or "file:" is a URI.
        if (arg[0] != '/' && HasScheme(arg, scheme)
            && (IsFileScheme(scheme) || arg.compare(scheme.size(), 3, "://") == 0)) {
            std::string path;
            if (IsFileScheme(scheme) && FileUriPath(arg, path))
                files.push_back(path);
            // A URI that gave no path ends here, or it would be taken for a relative name below.
            continue;
        }
        if (arg[0] == '/')
            files.push_back(arg);
        else if (!workingFolder.empty())
            files.push_back(workingFolder + (workingFolder.back() == '/' ? "" : "/") + arg);
    }
    return files;
}

std::string OpenRequestLine(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string line(kOpenPrefix);
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || byte == '/' || byte == '.' || byte == '-' || byte == '_') {
            line.push_back(c);
        } else {
            // A line feed is byte 10: 10 >> 4 is 0 and 10 & 15 is 10, which gives "%0A".
            line.push_back('%');
            line.push_back(kHex[byte >> 4]);
            line.push_back(kHex[byte & 15]);
        }
    }
    line.push_back('\n');
    return line;
}

bool OpenRequestPath(const std::string& line, std::string& path)
{
    std::string_view text(line);
    if (text.substr(0, kOpenPrefix.size()) != kOpenPrefix)
        return false;
    text.remove_prefix(kOpenPrefix.size());
    // Only raw line ends go; a name that itself ends in a line break carries it as "%0A" and keeps
    // it.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    path = PercentDecoded(text);
    return true;
}

}  // namespace orvanta
