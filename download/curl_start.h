#pragma once
// libcurl's one global start, made once by whichever helper runs first
// (curl_global_init is not safe to call from two threads at once).

namespace orvanta {

void StartCurl();

}  // namespace orvanta
