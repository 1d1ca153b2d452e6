#pragma once
// The listening end of the test servers: a socket on 127.0.0.1 with an
// ephemeral port, and a pipe that wakes a blocked Accept() so that the
// server's thread can stop.

namespace orvanta::test {

class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // 0 when no socket could be bound.
    int Port() const { return port_; }
    // The next connection's socket; -1 once Wake() was called.
    int Accept();
    void Wake();

    // A port on 127.0.0.1 that nothing listens on (bound, then closed).
    static int DeadPort();

private:
    int socket_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
};

}  // namespace orvanta::test
