#pragma once
// A tiny HTTP server on 127.0.0.1 with an ephemeral port, for tests of the
// program's web fetches. It answers every request with the response the
// test set, bytes as given. Hold() makes it keep requests waiting (after
// reading them) until Release(), so that a test has a server that is
// slow for exactly as long as it wants, never for a time it guesses.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/loopback_listener.h"

namespace orvanta::test {

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Listening() const { return listener_.Port() > 0; }
    int Port() const { return listener_.Port(); }
    // "http://127.0.0.1:PORT/" + path.
    std::string Url(const std::string& path = {}) const;

    // The whole response: status line, headers and body.
    void SetResponse(std::string response);
    // 200 with body, with or without a Content-Length header (without it
    // the body ends when the connection closes).
    void SetBody(const std::string& body, bool withLength = true);

    void Hold();
    void Release();
    // Blocks until count requests have arrived (and are held, when
    // holding), at most timeoutMs. True when they have.
    bool WaitForRequests(int count, int timeoutMs);

    int Requests() const;
    // The last request's head (request line and headers).
    std::string LastRequest() const;

    // A port on 127.0.0.1 that nothing listens on (bound, then closed).
    static int DeadPort();

private:
    void serve();
    void answer(int client);

    LoopbackListener listener_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string response_;
    std::string lastRequest_;
    int requests_ = 0;
    bool holding_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace orvanta::test
