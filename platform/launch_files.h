#pragma once
// The files a start of the program is given on its command line, as a file
// manager's "Open With" passes them (Exec=... %F): plain paths, relative to
// the folder the program was started in, and file:// URIs. Names are bytes,
// as the file system holds them; nothing is decoded as text.

#include <string>
#include <vector>

namespace orvanta {

// The absolute paths of args that name local files: relative paths are
// taken from workingFolder, "file:" URIs are percent-decoded (their host
// empty or "localhost"); other URIs and empty arguments are left out.
std::vector<std::string> LaunchFiles(const std::vector<std::string>& args, const std::string& workingFolder);

// One file of an open request on the single-instance channel: "open " and
// the path's bytes percent-encoded, so that a name holding a line break or
// any other byte stays one line. OpenRequestPath gives the path back, or
// nothing when line is no open request.
std::string OpenRequestLine(const std::string& path);
bool OpenRequestPath(const std::string& line, std::string& path);

}  // namespace orvanta
