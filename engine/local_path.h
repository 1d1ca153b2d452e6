#pragma once
// Local file names as libavformat must see them. It reads a name as a URL
// ("10:30.mkv" has protocol "10", "concat:a|b" reads two other files,
// "pipe:0" standard input); an absolute path is always a file.

#include <string>

namespace orvanta {

// name made absolute against the working folder (lexically: links and
// ".." stay as they are). Empty stays empty.
std::string LocalPath(const std::string& name);

// Empty when path names a regular file (links followed); otherwise the
// reason, e.g. "is a FIFO, not a regular file", or the system's text.
std::string RegularFileProblem(const std::string& path);

}  // namespace orvanta
