/*
 * Compares each FFmpeg library's run-time major version with the one in the headers used for the
 * build, as a different major version may change the binary interface.
 */
#include "engine/engine_runtime.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace orvanta {

namespace {
bool Matches(const char* name, unsigned runtimeVersion, unsigned builtMajor, std::string& error)
{
    // FFmpeg packs versions as major, minor and micro, with the major above bit 16: 0x3C0301 gives
    // 60.
    unsigned runtimeMajor = runtimeVersion >> 16;
    if (runtimeMajor == builtMajor)
        return true;
    error = std::string(name) + " " + std::to_string(runtimeMajor) + " found, " + std::to_string(builtMajor) +
            " expected";
    return false;
}
}  // namespace

bool CheckEngineLibraries(std::string& error)
{
    // Stops at the first mismatch, so error names one library; on success it is left untouched.
    return Matches("libavutil", avutil_version(), LIBAVUTIL_VERSION_MAJOR, error) &&
           Matches("libavcodec", avcodec_version(), LIBAVCODEC_VERSION_MAJOR, error) &&
           Matches("libavformat", avformat_version(), LIBAVFORMAT_VERSION_MAJOR, error) &&
           Matches("libavfilter", avfilter_version(), LIBAVFILTER_VERSION_MAJOR, error) &&
           Matches("libswscale", swscale_version(), LIBSWSCALE_VERSION_MAJOR, error) &&
           Matches("libswresample", swresample_version(), LIBSWRESAMPLE_VERSION_MAJOR, error);
}

}  // namespace orvanta
