#pragma once
// What every libcurl transfer of the program shares: libcurl's one global
// start, the settings of a bounded GET that follows redirections over http
// and https only, and the reason of a failed transfer in plain words.

#include <curl/curl.h>

#include <string>

namespace orvanta {

// curl_global_init, once, by whichever transfer comes first.
void StartCurl();

struct CurlGetSetup {
    const char* url = nullptr;
    const char* agent = nullptr;  // nullptr or empty: curl's own
    long maxRedirects = 5;
    long connectTimeoutMs = 5000;
    // The transfer fails when no byte arrives for this long.
    long stallTimeoutMs = 5000;
    curl_write_callback receive = nullptr;
    void* receiveData = nullptr;
    // Called often while data comes and about once a second while none
    // does; a non-zero answer ends the transfer.
    curl_xferinfo_callback watch = nullptr;
    void* watchData = nullptr;
    char* errorBuffer = nullptr;  // CURL_ERROR_SIZE bytes
};

// Sets a GET of setup.url on curl: http and https only (redirections too),
// no signals (transfers run on worker threads), the time-outs and the
// callbacks.
void SetCurlGet(CURL* curl, const CurlGetSetup& setup);

// curl's detail text when it has one, else the text of code. The detail may
// quote what a server sent (a host name from a redirection), so it is
// cleaned like any outside text.
std::string CurlReason(CURLcode code, const char* detail);

}  // namespace orvanta
