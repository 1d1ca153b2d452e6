#pragma once
// A web server on 127.0.0.1 with an ephemeral port that answers by path:
// pages and files set by the test, each delivered whole, cut short, held
// midway until the test releases it, dropped midway, without a length,
// without end, or as a status with headers of its own (a 302, a 404).
// Every connection is served on a thread of its own, so a browser may
// fetch several at once.

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback_listener.h"

namespace orvanta::test {

struct Route {
    std::string status = "200 OK";
    // Extra header lines, each ending in "\r\n".
    std::string headers;
    std::string contentType = "application/octet-stream";
    std::string body;
    // The Content-Length announced; -1: the body's own length.
    long long announcedLength = -1;
    // Bytes of the body sent before holding (until Release) or dropping;
    // -1: the whole body, no hold.
    long long holdAfter = -1;
    // After holdAfter bytes: close the connection at once (a dropped
    // transfer) instead of waiting for Release.
    bool dropAtHold = false;
    // No Content-Length header: the body ends when the connection closes.
    bool withoutLength = false;
    // The body is sent again and again until the client goes away or the
    // server stops: a file that never ends.
    bool endless = false;
};

class RouteServer {
public:
    RouteServer();
    ~RouteServer();
    RouteServer(const RouteServer&) = delete;
    RouteServer& operator=(const RouteServer&) = delete;

    int Port() const { return listener_.Port(); }
    // "http://127.0.0.1:PORT" + path (path starts with "/").
    std::string Url(const std::string& path) const;
    // The route of a path without its query; unknown paths answer 404.
    void Set(const std::string& path, Route route);
    // Lets held transfers go on.
    void Release();
    // Blocks until count transfers of path are held, at most timeoutMs.
    bool WaitForHold(const std::string& path, int timeoutMs, int count = 1);
    // Request heads of path in arrival order (request line and headers),
    // and the bodies of POSTs.
    std::vector<std::string> Heads(const std::string& path) const;
    std::vector<std::string> Bodies(const std::string& path) const;

private:
    void serve();
    void answer(int client);
    bool stopping() const;

    LoopbackListener listener_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Route> routes_;
    std::map<std::string, std::vector<std::string>> heads_;
    std::map<std::string, std::vector<std::string>> bodies_;
    std::map<std::string, int> held_;
    bool released_ = false;
    bool stopping_ = false;
    std::vector<std::thread> clients_;
    std::thread thread_;
};

}  // namespace orvanta::test
