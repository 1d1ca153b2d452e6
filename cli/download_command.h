#pragma once

#include <string>
#include <vector>

namespace orvanta::cli {

// orvanta-cli download URL [--quality N]: the link analysis of the
// download window in the hidden browser (no window is shown), then the
// transfer of the N-th offered file (the first by default) into
// Download_Video/ of the program folder, named and recorded in
// Download.ini as the window's downloads are. Progress goes to stderr, the
// finished file's path to stdout. Exit status: 0 when the file is complete
// and probes as a video, 1 when the analysis, the transfer or the probing
// failed (the window's notice on stderr, with the reason), 2 for bad
// arguments, 130 when Ctrl+C or SIGTERM stopped it (the unfinished file is
// removed). As root the browser's sandbox cannot run: the command says so
// and ends with 1 before starting the browser.
int RunDownloadCommand(const std::vector<std::string>& args);

}  // namespace orvanta::cli
