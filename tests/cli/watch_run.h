#pragma once
// "orvanta-cli watch" running in the background for a test: its stdout
// lines (the JSON events) and stderr read as they come, so that the test
// acts on what the command has said, never on how much time went by. The
// waits are bounded only so that a broken build fails instead of hanging.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_home.h"

namespace orvanta::test {

class WatchRun {
public:
    // Starts orvanta-cli watch ARGS with the home's ORVANTA_HOME and env.
    WatchRun(const CliHome& home, const std::vector<std::string>& args, const std::vector<std::string>& env = {})
    {
        std::vector<std::string> all{home.Home()};
        all.insert(all.end(), env.begin(), env.end());
        std::vector<std::string> argv{CliHome::Cli(), "watch"};
        argv.insert(argv.end(), args.begin(), args.end());
        int out[2];
        int err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            for (int fd : {out[0], out[1], err[0], err[1]})
                close(fd);
            for (const std::string& e : all)
                putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> args2;
            for (const std::string& a : argv)
                args2.push_back(const_cast<char*>(a.c_str()));
            args2.push_back(nullptr);
            execv(args2[0], args2.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        outFd_ = out[0];
        errFd_ = err[0];
    }
    ~WatchRun()
    {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        for (int fd : {outFd_, errFd_})
            if (fd >= 0)
                close(fd);
    }
    WatchRun(const WatchRun&) = delete;
    WatchRun& operator=(const WatchRun&) = delete;

    // The first stdout line holding every part, once it has come; empty
    // (and a test failure) when the command ended or the bound passed first.
    std::string WaitForLine(const std::vector<std::string>& parts, int timeoutMs = 180000)
    {
        std::string found;
        const bool ok = WaitFor(
            [&] {
                for (const std::string& line : Lines()) {
                    if (Holds(line, parts)) {
                        found = line;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        EXPECT_TRUE(ok) << "no line with " << ::testing::PrintToString(parts) << "\nstdout:\n" << out_ << "\nstderr:\n"
                        << err_;
        return found;
    }
    // Waits until stderr holds text; false when it never does.
    bool WaitForError(const std::string& text, int timeoutMs = 180000)
    {
        return WaitFor([&] { return err_.find(text) != std::string::npos; }, timeoutMs);
    }
    // Waits until path exists (reading the command's output meanwhile);
    // false when it never does.
    bool WaitForFile(const std::string& path, int timeoutMs = 180000)
    {
        return WaitFor([&] { return access(path.c_str(), F_OK) == 0; }, timeoutMs, 20);
    }
    // How many stdout lines so far hold every part.
    int Count(const std::vector<std::string>& parts) const
    {
        int n = 0;
        for (const std::string& line : Lines())
            n += Holds(line, parts) ? 1 : 0;
        return n;
    }

    void Signal(int signal) const { kill(pid_, signal); }
    // Reads to the end and returns the exit status (128 + N for signal N);
    // -1 (and a test failure, the command killed) past the bound.
    int Wait(int timeoutMs = 180000)
    {
        if (status_ >= 0)
            return status_;
        WaitFor([this] { return outFd_ < 0 && errFd_ < 0; }, timeoutMs);
        if (outFd_ >= 0 || errFd_ >= 0) {
            ADD_FAILURE() << "the command did not end\nstderr:\n" << err_;
            kill(pid_, SIGKILL);
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return outFd_ >= 0 || errFd_ >= 0 ? -1 : status_;
    }

    const std::string& Out() const { return out_; }
    const std::string& Err() const { return err_; }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(out_);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The "output" of a done event line.
    static std::string OutputOf(const std::string& line)
    {
        const std::string key = "\"output\":\"";
        const size_t at = line.find(key);
        if (at == std::string::npos)
            return {};
        const size_t start = at + key.size();
        return line.substr(start, line.find('"', start) - start);
    }

private:
    static bool Holds(const std::string& line, const std::vector<std::string>& parts)
    {
        for (const std::string& p : parts)
            if (line.find(p) == std::string::npos)
                return false;
        return true;
    }

    // Reads both pipes until ready() holds (true) or both are closed or
    // timeoutMs passed (false; -1: no bound).
    bool WaitFor(const std::function<bool()>& ready, int timeoutMs, int pollMs = 1000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (ready())
                return true;
            pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
            if (outFd_ < 0 && errFd_ < 0)
                return false;
            int wait = pollMs;
            if (timeoutMs >= 0) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    return false;
                wait = static_cast<int>(std::min<int64_t>(left.count(), pollMs));
            }
            if (poll(fds, 2, wait) <= 0)
                continue;
            readFrom(outFd_, out_, fds[0].revents);
            readFrom(errFd_, err_, fds[1].revents);
        }
    }
    static void readFrom(int& fd, std::string& into, short revents)
    {
        if (fd < 0 || revents == 0)
            return;
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            into.append(chunk, static_cast<size_t>(n));
            return;
        }
        close(fd);
        fd = -1;
    }

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    int status_ = -1;
    std::string out_;
    std::string err_;
};

// The environment that holds reads of files whose path holds marker at
// half their size while gateFile exists (tests/support/read_gate.c);
// gateFile + ".held" appears once a read waits there.
inline std::vector<std::string> ReadGateEnvironment(const std::string& gateFile, const std::string& marker)
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {
        "LD_PRELOAD=" ORVANTA_READ_GATE_LIBRARY,
        "ORVANTA_GATE_MARKER=" + marker,
        "ORVANTA_GATE_FREE_BYTES=50%",
        "ORVANTA_GATE_FILE=" + gateFile,
        "ORVANTA_GATE_HELD_FILE=" + gateFile + ".held",
        // The gate comes before the sanitizer runtime in the load order.
        std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":verify_asan_link_order=0",
    };
}

// A clip whose index comes first, so that probing reads only its head and
// a gate at its middle holds the conversion, not the probe.
inline std::string MakeGatedClip(const TempDir& dir, const std::string& name)
{
    const std::string clip = dir.file(name);
    EXPECT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=6", "-f", "lavfi", "-i",
                        "sine=frequency=440:duration=6", "-c:v", "libx264", "-preset", "ultrafast", "-qp", "10", "-c:a",
                        "aac", "-shortest", "-movflags", "+faststart", clip}));
    return clip;
}

// A program folder, a watched folder "in" and an output folder "out" in a
// temp folder, and the catalog's first MP4 profile.
class WatchFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mp4 = home.Mp4Profile();
        ASSERT_FALSE(mp4.empty());
        std::filesystem::create_directory(in);
        std::filesystem::create_directory(out);
    }

    CliHome home;
    TempDir media;
    std::string mp4;
    std::string in = media.file("in");
    std::string out = media.file("out");
};

// The files of folder whose names do not start with ".".
inline std::vector<std::string> VisibleFiles(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().front() != '.')
            files.push_back(entry.path().string());
    return files;
}

// Every name of folder, hidden ones included.
inline std::vector<std::string> AllNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace orvanta::test
