// Runs one piece of work and prints how long it took, its peak memory and
// the processor time it used, "seconds=S maxrss_kb=K cpu_seconds=C", so that
// engine_vs_ffmpeg.sh can compare our engine with a peer program measured
// the same way.
//
//   engine_bench ours PARALLEL INPUT OUTPUT_OPTIONS OUTPUT [INPUT OUTPUT_OPTIONS OUTPUT ...]
//       converts every INPUT in one engine run of PARALLEL workers
//   engine_bench peer PROGRAM [ARGS...]
//       runs PROGRAM (no shell) and measures it

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ff_encoder.h"

namespace {

using Clock = std::chrono::steady_clock;

void Report(Clock::time_point start, const rusage& usage)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto time = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    std::printf("seconds=%.3f maxrss_kb=%ld cpu_seconds=%.3f\n", seconds, usage.ru_maxrss,
                time(usage.ru_utime) + time(usage.ru_stime));
}

int RunOurs(int parallel, char** args, int count)
{
    orvanta::TFFEncoder engine;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false, failed = false;
    engine.OnTerminate = [&](const orvanta::TTerminateInfo& info) {
        std::lock_guard lock(mutex);
        if (info.Failed) {
            std::fprintf(stderr, "task %d failed: %s\n", info.TaskIndex, info.FailMessage.c_str());
            failed = true;
        }
        if (info.TaskIndex == -1) {
            done = true;
            ended.notify_all();
        }
    };
    const auto start = Clock::now();
    for (int i = 0; i + 2 < count; i += 3) {
        const int task = engine.AddTask(args[i], orvanta::TInputOptions{});
        orvanta::TOutputOptions output;
        output.Options = args[i + 1];
        if (task < 0 || engine.SetOutput(task, args[i + 2], output) < 0) {
            std::fprintf(stderr, "%s\n", engine.LastError().c_str());
            return 1;
        }
    }
    if (!engine.StartTask(parallel)) {
        std::fprintf(stderr, "%s\n", engine.LastError().c_str());
        return 1;
    }
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return done; });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Report(start, usage);
    return failed ? 1 : 0;
}

int RunPeer(char** argv)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Report(start, usage);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "ours" && argc >= 6 && (argc - 3) % 3 == 0)
        return RunOurs(std::atoi(argv[2]), argv + 3, argc - 3);
    if (mode == "peer" && argc >= 3)
        return RunPeer(argv + 2);
    std::fprintf(stderr,
                 "usage: engine_bench ours PARALLEL INPUT OUTPUT_OPTIONS OUTPUT [...]\n"
                 "       engine_bench peer PROGRAM [ARGS...]\n");
    return 2;
}
