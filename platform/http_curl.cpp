/*
 * Holds the curl set-up that transfers have in common. A caller runs StartCurl before making a
 * handle, passes the handle to SetCurlGet, performs the transfer itself and turns a failure into
 * text with CurlReason. The callback data and error buffer are kept as plain pointers, so they
 * must outlive the transfer.
 */
#include "platform/http_curl.h"

#include <mutex>

#include "platform/outside_text.h"

namespace orvanta {

void StartCurl()
{
    // curl_global_init is not safe to call from two threads at once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void SetCurlGet(CURL* curl, const CurlGetSetup& setup)
{
    curl_easy_setopt(curl, CURLOPT_URL, setup.url);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, setup.maxRedirects);
    if (setup.agent != nullptr && *setup.agent != '\0')
        curl_easy_setopt(curl, CURLOPT_USERAGENT, setup.agent);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, setup.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // curl counts this in whole seconds, so it is rounded up: 5000 ms gives 5, 5001 gives 6, and 1
    // gives 1 rather than 0, which would switch the check off.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, (setup.stallTimeoutMs + 999) / 1000);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, setup.receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, setup.receiveData);
    // Without this curl never calls the watch callback.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, setup.watch);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, setup.watchData);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, setup.errorBuffer);
}

std::string CurlReason(CURLcode code, const char* detail)
{
    if (detail != nullptr && *detail != '\0')
        return PrintableOutsideText(detail);
    return curl_easy_strerror(code);
}

}  // namespace orvanta
