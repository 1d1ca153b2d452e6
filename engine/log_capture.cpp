/*
 * Installs one process-wide FFmpeg log callback and routes error lines to the capture of the
 * logging thread through a thread-local pointer. Lines logged by other threads don't reach it.
 */
#include "engine/log_capture.h"

#include <cstdarg>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

namespace orvanta {

namespace {

thread_local std::string* currentCapture = nullptr;

void CaptureCallback(void* object, int level, const char* format, va_list args)
{
    if (currentCapture && level <= AV_LOG_ERROR) {
        va_list copy;
        // Formatting uses up a va_list, and the default callback below still needs the original.
        va_copy(copy, args);
        char line[1024];
        int printPrefix = 1;
        av_log_format_line2(object, level, format, copy, line, sizeof line, &printPrefix);
        va_end(copy);
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // A newer line replaces the older one; blank lines leave it in place.
        if (!text.empty())
            *currentCapture = text;
    }
    av_log_default_callback(object, level, format, args);
}

}  // namespace

LogCapture::LogCapture()
{
    static std::once_flag installed;
    std::call_once(installed, [] { av_log_set_callback(CaptureCallback); });
    currentCapture = &text_;
}

LogCapture::~LogCapture()
{
    // The callback stays installed, so the pointer must be cleared before text_ goes away.
    currentCapture = nullptr;
}

std::string LogCapture::take()
{
    std::string text;
    std::swap(text, text_);
    return text;
}

}  // namespace orvanta
