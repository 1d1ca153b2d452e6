/*
 * Runs one GET from start to end on the calling thread and turns its outcome into either a body or
 * one error sentence. Receive and Progress run inside curl_easy_perform and share a Transfer with
 * HttpGet, through which they see the request's limits and its cancel flag. The body reaches the
 * result only after all checks have passed.
 */
#include "platform/http_get.h"

#include <curl/curl.h>

#include "platform/http_curl.h"

namespace orvanta {

namespace {

struct Transfer {
    const HttpGetRequest* request = nullptr;
    std::string body;
    bool tooLarge = false;
};

// A chunk is taken whole or not at all. With maxBytes 65536 and 65000 bytes held, 536 more still
// fit, while 600 would make 65600 and end the transfer.
size_t Receive(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->request->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl end the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// The 1 makes curl stop with CURLE_ABORTED_BY_CALLBACK, which HttpGet reports as cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<Transfer*>(user);
    const std::atomic<bool>* cancel = transfer->request->cancel;
    return cancel != nullptr && cancel->load() ? 1 : 0;
}

}  // namespace

HttpGetResult HttpGet(const HttpGetRequest& request)
{
    StartCurl();
    HttpGetResult result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.error = "The network library could not start.";
        return result;
    }
    Transfer transfer;
    transfer.request = &request;
    char detail[CURL_ERROR_SIZE] = {};

    SetCurlGet(curl, {.url = request.url.c_str(), .agent = request.agent.c_str(), .maxRedirects = 5,
                      .connectTimeoutMs = request.connectTimeoutMs, .stallTimeoutMs = request.stallTimeoutMs,
                      .receive = &Receive, .receiveData = &transfer, .watch = &Progress, .watchData = &transfer,
                      .errorBuffer = detail});
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    // Stops an answer whose announced length is too large before its body is read; Receive catches
    // those that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // Stays below zero when the server gives no length, as with a chunked answer.
    curl_off_t announced = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // Status and length are read from the handle, so it can be freed only now; url, agent and
    // detail must live until here.
    curl_easy_cleanup(curl);

    // The order matters: a body refused by Receive also ends as a curl error, so the size is
    // tested before the general case to name the real cause.
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "The request was cancelled.";
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "The answer is larger than " + std::to_string(request.maxBytes) + " bytes.";
    } else if (code != CURLE_OK) {
        result.error = CurlReason(code, detail);
    } else if (result.status < 200 || result.status >= 300) {
        result.error = "The server answered with status " + std::to_string(result.status) + ".";
    } else if (request.requireContentLength && announced < 0) {
        result.error = "The server did not announce the length of its answer.";
    } else {
        result.ok = true;
        // Never more than announced (curl already fails a shorter body).
        if (announced >= 0 && transfer.body.size() > static_cast<size_t>(announced))
            transfer.body.resize(static_cast<size_t>(announced));
        result.body = std::move(transfer.body);
    }
    return result;
}

}  // namespace orvanta
