#pragma once
// FFmpeg explains many failures only in its log ("The specified picture
// size of 320x240 is not valid for the H.263 codec..."), while the call
// itself returns a bare "Invalid argument". A LogCapture keeps the error
// lines logged on its thread while it lives, so a task's failure message
// can carry them (one capture per thread at a time). Every line still goes to FFmpeg's default log output.

#include <string>

namespace orvanta {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The last error line logged on this thread since the capture began
    // (or since the last take), without its trailing newline; then cleared.
    std::string take();

private:
    std::string text_;
};

}  // namespace orvanta
