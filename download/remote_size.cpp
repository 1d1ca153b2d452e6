/*
 * Learns a file's size by starting a real GET or POST and breaking it off at the first body byte.
 * QueryRemoteSize opens one curl handle and sends every request of the query through it, so
 * cookies carry over from one redirect to the next. For each request Ask sets the options,
 * ReadHeader fills an Answer while the head arrives, and RefuseBody ends the transfer. The loop
 * then follows a 302 or reads the length from the Answer.
 */
#include "download/remote_size.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

#include "download/http_url.h"
#include "platform/http_curl.h"
#include "core/plain_text.h"

namespace orvanta {

namespace {

// The first request is not counted, so a query makes at most 11 requests.
constexpr int kMostRedirects = 10;
constexpr const char* kBrowserAgent =
    "User-Agent:Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; InfoPath.2; .NET CLR 2.0.50727)";

// What ReadHeader keeps of one answer's head. A status of 0 means that no status line has arrived.
struct Answer {
    long status = 0;
    std::string location;
    std::string contentLength;
    // The first Content-Length of an answer counts; later ones are ignored.
    bool lengthSeen = false;
};

std::string LowerName(const std::string& line, size_t colon)
{
    std::string name = line.substr(0, colon);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// libcurl hands over one header line per call. Every path must return size * count, since any
// other number makes libcurl abort the transfer.
size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    auto* answer = static_cast<Answer*>(user);
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        *answer = Answer{};  // a new status line starts a new answer
        const size_t blank = line.find(' ');
        if (blank != std::string::npos)
            answer->status = std::atol(line.c_str() + blank + 1);
        return size * count;
    }
    const size_t colon = line.find(':');
    // The blank line that ends the head has no colon and is passed over here.
    if (colon == std::string::npos)
        return size * count;
    const std::string name = LowerName(line, colon);
    if (name == "location") {
        answer->location = std::string(Trimmed(line.substr(colon + 1)));
    } else if (name == "content-length" && !answer->lengthSeen) {
        answer->contentLength = std::string(Trimmed(line.substr(colon + 1)));
        answer->lengthSeen = true;
    }
    return size * count;
}

// Only the head is wanted: the first body byte ends the transfer.
size_t RefuseBody(char*, size_t, size_t, void*)
{
    // Taking fewer bytes than were offered makes curl_easy_perform end with CURLE_WRITE_ERROR,
    // which Ask accepts.
    return 0;
}

// Accepts plain digits only: a sign, a blank inside or an empty text gives -1.
int64_t ReadLength(const std::string& text)
{
    // Every number of 18 digits fits into an int64_t, so the sum below cannot overflow.
    if (text.empty() || text.size() > 18)
        return -1;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// One deleter for both curl types; the pointer type picks the matching release function.
struct CurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Builds the list for one query, which the caller must free. In libcurl a name with nothing after
// its colon removes the header that curl would send by itself.
curl_slist* Headers(const RemoteSizeRequest& request)
{
    curl_slist* headers = nullptr;
    if (request.body != nullptr) {
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        // The form is the only header of its own: curl's Accept and Expect go.
        headers = curl_slist_append(headers, "Accept:");
        return curl_slist_append(headers, "Expect:");
    }
    headers = curl_slist_append(headers, "Accept:*/*");
    headers = curl_slist_append(headers, kBrowserAgent);
    headers = curl_slist_append(headers, "Connection:Keep-Alive");
    // A range from byte 0 to the end still covers the whole file, so a partial answer announces
    // the full length too.
    headers = curl_slist_append(headers, "Range:bytes=0-");
    return curl_slist_append(headers, ("Referer: " + request.url).c_str());
}

// The handle every request of one query goes through, its cookie engine
// holding the browser's cookies.
CURL* NewSession(const RemoteSizeRequest& request)
{
    CURL* c = curl_easy_init();
    if (c == nullptr)
        return nullptr;
    // "" starts the cookie engine without reading any file.
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
    for (const std::string& line : request.cookieLines)
        if (!line.empty())
            curl_easy_setopt(c, CURLOPT_COOKIELIST, line.c_str());
    return c;
}

// One request for address; false when no answer head arrived.
bool Ask(CURL* c, const HttpAddress& address, const RemoteSizeRequest& request, curl_slist* headers, Answer& answer)
{
    const std::string url = JoinHttpUrl(address);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are left to QueryRemoteSize, which checks the new address before it is asked.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which is needed when transfers run on
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, nullptr);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // libcurl takes whole seconds here and 0 switches the check off, so the time is rounded up:
    // 6000 ms gives 6 and 500 ms gives 1.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, (request.timeoutMs + 999) / 1000);
    // Caps the whole request, 18 seconds at the default of 6000 ms, even when bytes keep trickling
    // in.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeoutMs * 3);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &answer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &RefuseBody);
    if (request.body != nullptr) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body->size()));
        // libcurl does not copy this text, so the body must stay alive and unchanged until the
        // transfer is over.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body->c_str());
    }
    const CURLcode code = curl_easy_perform(c);
    // The refused body ends the transfer on purpose once the head is in.
    return answer.status > 0 && (code == CURLE_OK || code == CURLE_WRITE_ERROR);
}

}  // namespace

int64_t QueryRemoteSize(const RemoteSizeRequest& request)
{
    if (!IsHttpAddress(request.url))
        return -1;
    StartCurl();
    const std::unique_ptr<CURL, CurlFree> session(NewSession(request));
    if (!session)
        return -1;
    // Built once from the first address, so the Referer stays the same through all redirects.
    const std::unique_ptr<curl_slist, CurlFree> headers(Headers(request));
    HttpAddress address = SplitHttpUrl(request.url);
    for (int round = 0; round <= kMostRedirects; ++round) {
        Answer answer;
        if (!Ask(session.get(), address, request, headers.get(), answer))
            return -1;
        if (answer.status == 302) {
            // A location without a scheme is a path on the same host, read from its root:
            // files/a.mp4 and /files/a.mp4 both become /files/a.mp4, and host, port and scheme
            // stay.
            if (answer.location.find("://") == std::string::npos) {
                std::string path = answer.location;
                if (!path.empty() && path.front() == '/')
                    path.erase(0, 1);
                address.path = "/" + path;
            } else if (IsHttpAddress(answer.location)) {
                address = SplitHttpUrl(answer.location);
            } else {
                return -1;  // never followed to anything but http(s)
            }
            continue;
        }
        if (answer.status >= 400)
            return -1;
        // An answer without a Content-Length leaves the text empty, which reads as -1.
        return ReadLength(answer.contentLength);
    }
    // Reached when even the last permitted request was answered with another 302.
    return -1;
}

}  // namespace orvanta
