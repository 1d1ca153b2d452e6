#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "download/cookie_line.h"
#include "download/fetch_url.h"
#include "download/http_url.h"
#include "download/remote_size.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/route_server.h"

namespace orvanta {
namespace {

using test::Route;
using test::RouteServer;

TEST(SplitHttpUrl, HostPortAndPath)
{
    struct Case {
        const char* url;
        const char* host;
        int port;
        const char* path;
        bool secure;
    };
    const Case cases[] = {
        {"http://example.org/a/b?x=1", "example.org", 80, "/a/b?x=1", false},
        {"HTTP://example.org:8080/v", "example.org", 8080, "/v", false},
        {"https://example.org/s", "example.org", 443, "/s", true},
        {"HTTPS://example.org:444/", "example.org", 444, "/", true},
        {"127.0.0.1:5000/analyse", "127.0.0.1", 5000, "/analyse", false},
        {"http://example.org", "example.org", 80, "/", false},
        // Not a port: the name keeps its colon and the usual port applies.
        {"http://odd:name/x", "odd:name", 80, "/x", false},
    };
    // The scheme is matched without regard to case, and an address without one counts as http.
    // Port 80 or 443 fills in for a missing port, and a missing path becomes a single slash.
    for (const Case& c : cases) {
        const HttpAddress a = SplitHttpUrl(c.url);
        EXPECT_EQ(a.host, c.host) << c.url;
        EXPECT_EQ(a.port, c.port) << c.url;
        EXPECT_EQ(a.path, c.path) << c.url;
        EXPECT_EQ(a.secure, c.secure) << c.url;
    }
}

TEST(IsHttpAddress, OnlyHttpAndHttps)
{
    EXPECT_TRUE(IsHttpAddress("http://a.b/c"));
    EXPECT_TRUE(IsHttpAddress("HTTPS://a.b"));
    // Stricter than SplitHttpUrl: a missing scheme or an empty host is refused. So are spaces and
    // line breaks, since a line break inside an address would start a new header line once written
    // into a request.
    for (const char* bad : {"file:///etc/passwd", "ftp://a.b/c", "javascript:alert(1)", "a.b/c", "http://",
                            "http://a.b/c\r\nX: y", "http://a b/"})
        EXPECT_FALSE(IsHttpAddress(bad)) << bad;
}

class RemoteSizeTest : public testing::Test {
protected:
    RouteServer server_;
};

// A cookie the analysis page on 127.0.0.1 set for its own host.
std::string HostCookie(const std::string& name, const std::string& value, const std::string& path = "/",
                       bool secure = false)
{
    BrowserCookie cookie;
    cookie.domain = "127.0.0.1";
    cookie.path = path;
    cookie.secure = secure;
    cookie.name = name;
    cookie.value = value;
    return NetscapeCookieLine(cookie);
}

TEST_F(RemoteSizeTest, GetSendsTheBrowserHeadersInOrderWithTheCookies)
{
    server_.Set("/file.mp4", Route{"206 Partial Content", "", "video/mp4", std::string(4321, 'x')});
    RemoteSizeRequest request;
    request.url = server_.Url("/file.mp4?id=7");
    request.cookieLines = {HostCookie("session", "abc"), HostCookie("pref", "1")};
    EXPECT_EQ(QueryRemoteSize(request), 4321);
    const auto heads = server_.Heads("/file.mp4");
    ASSERT_EQ(heads.size(), 1u);
    const std::string& head = heads[0];
    EXPECT_EQ(head.rfind("GET /file.mp4?id=7 HTTP/1.1\r\n", 0), 0u) << head;
    const char* ordered[] = {"\r\nAccept:*/*\r\n",
                             "\r\nUser-Agent:Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; InfoPath.2; "
                             ".NET CLR 2.0.50727)\r\n",
                             "\r\nConnection:Keep-Alive\r\n", "\r\nRange:bytes=0-\r\n"};
    size_t at = 0;
    for (const char* line : ordered) {
        const size_t found = head.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << head;
        at = found + 1;
    }
    EXPECT_NE(head.find("\r\nReferer: " + request.url, at), std::string::npos) << head;
    // The cookie engine writes the cookies of the host in one line.
    EXPECT_NE(head.find("\r\nCookie: session=abc; pref=1\r\n"), std::string::npos) << head;
}

TEST_F(RemoteSizeTest, NoCookieLineWithoutCookies)
{
    server_.Set("/f", Route{"200 OK", "", "video/mp4", "abc"});
    RemoteSizeRequest request;
    request.url = server_.Url("/f");
    EXPECT_EQ(QueryRemoteSize(request), 3);
    EXPECT_EQ(server_.Heads("/f").at(0).find("Cookie"), std::string::npos);
}

// The names of the cookies a request head carries, sorted; curl writes
// them in an order of its own.
std::vector<std::string> CookieNames(const std::string& head)
{
    std::vector<std::string> names;
    const size_t at = head.find("\r\nCookie: ");
    if (at == std::string::npos)
        return names;
    const size_t from = at + 10;
    std::string line = head.substr(from, head.find("\r\n", from) - from);
    for (size_t start = 0; start < line.size();) {
        size_t end = line.find("; ", start);
        if (end == std::string::npos)
            end = line.size();
        const std::string pair = line.substr(start, end - start);
        names.push_back(pair.substr(0, pair.find('=')));
        start = end + 2;
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(RemoteSizeTest, ACookieGoesOnlyToItsOwnHostAndPath)
{
    const std::string port = std::to_string(server_.Port());
    // A redirection to the same machine under another host name.
    server_.Set("/elsewhere", Route{"302 Found", "Location: http://localhost:" + port + "/other.mp4\r\n",
                                    "text/plain", ""});
    server_.Set("/other.mp4", Route{"200 OK", "", "video/mp4", std::string(10, 'o')});
    // A redirection on the same host, setting a cookie of its own.
    server_.Set("/home", Route{"302 Found", "Set-Cookie: step=2; Path=/\r\nLocation: /own.mp4\r\n", "text/plain", ""});
    server_.Set("/own.mp4", Route{"200 OK", "", "video/mp4", std::string(20, 'h')});
    server_.Set("/private/p.mp4", Route{"200 OK", "", "video/mp4", std::string(30, 'p')});
    server_.Set("/public.mp4", Route{"200 OK", "", "video/mp4", std::string(40, 'q')});
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string path;     // asked for
        std::string checked;  // whose request head is looked at
        int64_t size;
        Names cookies;        // the cookies that request must carry, sorted
    };
    const std::vector<Case> cases = {
        {"to another host name", "/elsewhere", "/other.mp4", 10, {}},
        {"its first hop", "/elsewhere", "/elsewhere", 10, {"sid"}},
        {"redirected on its own host", "/home", "/own.mp4", 20, {"sid", "step"}},
        {"inside its path", "/private/p.mp4", "/private/p.mp4", 30, {"inside", "sid"}},
        {"outside its path", "/public.mp4", "/public.mp4", 40, {"sid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteSizeRequest request;
        request.url = server_.Url(c.path);
        request.cookieLines = {HostCookie("sid", "42"), HostCookie("inside", "1", "/private")};
        EXPECT_EQ(QueryRemoteSize(request), c.size);
        const auto heads = server_.Heads(c.checked);
        ASSERT_FALSE(heads.empty());
        EXPECT_EQ(CookieNames(heads.back()), c.cookies) << heads.back();
    }
}

TEST(NetscapeCookieLine, FieldsAndRefusals)
{
    BrowserCookie cookie;
    cookie.domain = ".example.org";
    cookie.path = "/a";
    cookie.secure = true;
    cookie.expires = 1900000000;
    cookie.name = "sid";
    cookie.value = "42";
    EXPECT_EQ(NetscapeCookieLine(cookie), ".example.org\tTRUE\t/a\tTRUE\t1900000000\tsid\t42");
    cookie.domain = "127.0.0.1";
    cookie.httpOnly = true;
    cookie.secure = false;
    cookie.expires = 0;
    cookie.path = "";
    EXPECT_EQ(NetscapeCookieLine(cookie), "#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t0\tsid\t42");
    for (const char* bad : {"4\t2", "4\n2", "4\r2"}) {
        cookie.value = bad;
        EXPECT_EQ(NetscapeCookieLine(cookie), "") << bad;
    }
    cookie.value = "42";
    cookie.domain = ".";
    EXPECT_EQ(NetscapeCookieLine(cookie), "");
    cookie.domain = "a.b";
    cookie.name = "";
    EXPECT_EQ(NetscapeCookieLine(cookie), "");
}

TEST_F(RemoteSizeTest, PostSendsTheFormWithItsOnlyHeader)
{
    server_.Set("/form", Route{"200 OK", "", "text/html", std::string(99, 'y')});
    const std::string body = "url=http%3A%2F%2Fa.b%2F";
    RemoteSizeRequest request;
    request.url = server_.Url("/form");
    // A body turns the query into a POST. Only a pointer to the string is handed over, so the
    // string has to outlive the query.
    request.body = &body;
    EXPECT_EQ(QueryRemoteSize(request), 99);
    const std::string head = server_.Heads("/form").at(0);
    EXPECT_EQ(head.rfind("POST /form HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(head.find("\r\nContent-Type: application/x-www-form-urlencoded"), std::string::npos);
    // The search is for plain substrings, so Accept also rules out longer names such as
    // Accept-Encoding.
    for (const char* absent : {"Accept", "Referer", "Range", "User-Agent", "Expect"})
        EXPECT_EQ(head.find(absent), std::string::npos) << absent << " in\n" << head;
    EXPECT_EQ(server_.Bodies("/form").at(0), body);
}

TEST_F(RemoteSizeTest, A302IsFollowedByHandRelativeAndAbsolute)
{
    // The first Location is only a path and has to be completed with the host and port of the
    // address that sent it; the second is used as it stands.
    server_.Set("/first", Route{"302 Found", "Location: /second?k=1\r\n", "text/plain", ""});
    server_.Set("/second", Route{"302 Found", "Location: " + server_.Url("/third") + "\r\n", "text/plain", ""});
    server_.Set("/third", Route{"200 OK", "", "video/mp4", std::string(777, 'z')});
    RemoteSizeRequest request;
    request.url = server_.Url("/first");
    EXPECT_EQ(QueryRemoteSize(request), 777);
    EXPECT_EQ(server_.Heads("/second").size(), 1u);
    EXPECT_EQ(server_.Heads("/third").size(), 1u);
}

TEST_F(RemoteSizeTest, FailuresAnswerMinusOne)
{
    server_.Set("/gone", Route{"404 Not Found", "", "text/plain", "no"});
    server_.Set("/ftp", Route{"302 Found", "Location: ftp://127.0.0.1/x\r\n", "text/plain", ""});
    server_.Set("/loop", Route{"302 Found", "Location: /loop\r\n", "text/plain", ""});
    for (const std::string& url :
         {server_.Url("/gone"), server_.Url("/ftp"), server_.Url("/loop"), std::string("file:///etc/hostname"),
          "http://127.0.0.1:" + std::to_string(test::LoopbackHttpServer::DeadPort()) + "/x"}) {
        RemoteSizeRequest request;
        request.url = url;
        EXPECT_EQ(QueryRemoteSize(request), -1) << url;
    }
    // Eleven is the first request plus ten followed redirects. The loop has to end by then and
    // count as a failure.
    EXPECT_LE(server_.Heads("/loop").size(), 11u);
}

TEST_F(RemoteSizeTest, AStalledServerTimesOut)
{
    test::LoopbackHttpServer silent;
    silent.Hold();
    RemoteSizeRequest request;
    request.url = silent.Url("x");
    // The held server gives no answer, so this limit is what ends the query; Release comes only
    // after it has returned.
    request.timeoutMs = 300;
    EXPECT_EQ(QueryRemoteSize(request), -1);
    silent.Release();
}

TEST(FetchUrl, ReadsTheWholeAnswerAndWritesTheStream)
{
    RouteServer server;
    std::string page(5000, 'p');
    // The end mark lies behind 5000 other bytes, so an answer cut short cannot equal the page.
    page += "<end>";
    server.Set("/page", Route{"200 OK", "", "text/html", page});
    std::ostringstream stream;
    stream << "old content that is longer than nothing";
    EXPECT_EQ(FetchUrl(server.Url("/page"), &stream), page);
    // The stream stood behind its old text, so a plain append would leave that text in front. The
    // page has to start at position 0 instead.
    EXPECT_EQ(stream.str().substr(0, page.size()), page);
    EXPECT_EQ(FetchUrl(server.Url("/missing")), "");
    EXPECT_EQ(FetchUrl("file:///etc/hostname"), "");
}

}  // namespace
}  // namespace orvanta
