/*
 * Fetches a page or picture into memory through HttpGet, with failure and an empty body both
 * returned as an empty string.
 */
#include "download/fetch_url.h"

#include "download/http_url.h"
#include "platform/http_get.h"

namespace orvanta {

std::string FetchUrl(const std::string& url, std::ostream* stream)
{
    if (!IsHttpAddress(url))
        return {};
    HttpGetRequest request;
    request.url = url;
    request.agent = "ZeruDA/1.0";
    request.connectTimeoutMs = 6000;
    request.totalTimeoutMs = 30000;
    request.stallTimeoutMs = 6000;
    request.maxBytes = 16 * 1024 * 1024;
    request.requireContentLength = false;
    HttpGetResult result = HttpGet(request);
    if (!result.ok)
        return {};
    // Reached on success alone, so a failed fetch leaves the stream untouched. Writing from 0 does
    // not shorten longer earlier content.
    if (stream != nullptr) {
        stream->seekp(0);
        stream->write(result.body.data(), static_cast<std::streamsize>(result.body.size()));
    }
    return std::move(result.body);
}

}  // namespace orvanta
