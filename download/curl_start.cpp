/*
 * Starts libcurl once per process; callers arriving meanwhile wait until it is done.
 */
#include "download/curl_start.h"

#include <curl/curl.h>

#include <mutex>

namespace orvanta {

void StartCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace orvanta
