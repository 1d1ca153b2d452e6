#pragma once
// A program started in the background for a window test: its own
// environment and working folder, its output kept in a log file, and
// stopped (TERM, then KILL) when the test is done with it.

#include <string>
#include <sys/types.h>
#include <vector>

namespace orvanta::gui {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // env is the whole environment ("NAME=value"); stdout and stderr go to
    // logFile. keepFd stays open in the child (for Xvfb's -displayfd).
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& workingDir, const std::string& logFile, int keepFd = -1);
    bool Running();
    // TERM, a bounded wait, then KILL. Returns the exit status or -1.
    int Stop(int graceMs = 3000);
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// The environment of this process with the given entries replaced or added
// ("NAME=value") and the names in remove taken out.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set,
                                         const std::vector<std::string>& remove = {});

}  // namespace orvanta::gui
