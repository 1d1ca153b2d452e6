#pragma once
// A Wayland desktop of the test's own: Weston on its headless backend (no
// screen, no input devices, pixels drawn in memory), with a fresh runtime
// folder (mode 0700) holding its socket, and screenshots through Weston's
// screenshooter. Started by the constructor, ended with its helper programs
// by the destructor.

#include <QImage>

#include <string>
#include <vector>

#include "tests/gui/support/child_process.h"

namespace orvanta::test {

class WestonSession {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1100;

    WestonSession();
    ~WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    // Weston runs and accepts clients.
    bool Ready() const { return ready_; }
    const std::string& RuntimeFolder() const { return runtime_; }
    const std::string& Socket() const { return socket_; }
    // Entries ("NAME=value") that make a Qt program a client of this
    // session and of no X server.
    std::vector<std::string> ClientVariables() const;
    // The names a client's environment must not hold: the X display, the
    // desktop's own session.
    static std::vector<std::string> ForeignVariables();

    // What the output shows now; null when the screenshooter failed.
    QImage Screenshot();
    // Weston's log, for failure messages.
    std::string Log() const;

private:
    bool Accepts() const;

    std::string root_;
    std::string runtime_;
    std::string socket_ = "orvanta-test";
    gui::ChildProcess weston_;
    bool ready_ = false;
};

}  // namespace orvanta::test
