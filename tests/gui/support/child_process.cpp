/*
 * Runs one background program per object and keeps its raw wait status. Start forks a child in its
 * own process group, points its streams at the log and /dev/null, and executes it with exactly the
 * environment given. Running and Stop both reap the child; whichever does so clears the pid, so a
 * later Stop just returns the stored status.
 */
#include "tests/gui/support/child_process.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvanta::gui {

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& workingDir, const std::string& logFile, int keepFd)
{
    if (argv.empty() || pid_ > 0)
        return false;
    std::vector<char*> args;
    // The pointers borrow the caller's strings, and both arrays are built before the fork so the
    // child allocates nothing.
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // Its own process group, so that a stop reaches helpers it starts.
        setpgid(0, 0);
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const int null = open("/dev/null", O_RDONLY);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        if (null >= 0)
            dup2(null, STDIN_FILENO);
        // Inherited descriptors are closed so the child holds no stray pipe ends; keepFd is the
        // exception.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != keepFd)
                close(fd);
        }
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0)
            _exit(126);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    pid_ = pid;
    status_ = -1;
    return true;
}

bool ChildProcess::Running()
{
    if (pid_ <= 0)
        return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0)
        return true;
    status_ = done == pid_ ? status : -1;
    pid_ = -1;
    return false;
}

int ChildProcess::Stop(int graceMs)
{
    if (!Running())
        return status_;
    // The process's descriptor becomes readable when it exits: waited on,
    // not polled. Past the grace time it is killed.
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    // The negative pid signals the whole group. The child is still unreaped here, so its pid
    // cannot have been reused.
    kill(-pid_, SIGTERM);
    pollfd watch{exited, POLLIN, 0};
    const bool ended = exited >= 0 && poll(&watch, 1, graceMs) == 1;
    if (exited >= 0)
        close(exited);
    if (!ended)
        kill(-pid_, SIGKILL);
    int status = 0;
    // A killed child is reaped too, but its status is reported as -1.
    status_ = waitpid(pid_, &status, 0) == pid_ && ended ? status : -1;
    pid_ = -1;
    return status_;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set, const std::vector<std::string>& remove)
{
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = nameOf(entry);
        bool drop = false;
        for (const auto& r : remove)
            drop = drop || r == name;
        // An inherited DISPLAY=:0 is dropped when set holds DISPLAY=:99, so the name is not listed
        // twice.
        for (const auto& s : set)
            drop = drop || nameOf(s) == name;
        if (!drop)
            env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

}  // namespace orvanta::gui
