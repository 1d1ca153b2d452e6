#include "conversion/silent_wave.h"

#include <condition_variable>
#include <mutex>

#include "engine/ff_encoder.h"
#include "engine/wave_input_adapter.h"
#include "core/task_record.h"

namespace orvanta {

namespace {

// The adapter's data ends after this many requests; the output's "-t"
// ends the file long before.
constexpr int kMaxWaveRequests = 550000;

}  // namespace

double SilentWaveSeconds(int64_t partDurationUs)
{
    return static_cast<double>(partDurationUs + 2000000) / 1000000.0;
}

bool MakeSilentWave(const std::string& file, double seconds, std::string& error)
{
    TWaveInputAdapter adapter;
    int requests = 0;
    // Samples of value 1 in every channel: near silence that no encoder
    // takes for missing sound.
    adapter.OnData = [&requests](uint8_t* buffer, int size) {
        for (int i = 0; i + 1 < size; i += 2) {
            buffer[i] = 1;
            buffer[i + 1] = 0;
        }
        return ++requests <= kMaxWaveRequests;
    };

    // Without a poster the engine calls its events on its worker; this
    // thread waits for the end of all.
    TFFEncoder engine;
    std::mutex mutex;
    std::condition_variable ended;
    bool allEnded = false;
    TTerminateInfo result;
    engine.OnTerminate = [&](const TTerminateInfo& info) {
        std::lock_guard lock(mutex);
        if (info.TaskIndex >= 0)
            result = info;
        else
            allEnded = true;
        ended.notify_all();
    };

    engine.ClearTasks();
    TInputOptions input;
    input.FileName = adapter.HandleText();
    input.Options = "-f waveinput -ar 44100 -ac 2 -sample_fmt s16";
    const int index = engine.AddTask(input.FileName, input);
    if (index < 0) {
        error = engine.LastError();
        return false;
    }
    TOutputOptions output;
    output.FileName = file;
    output.Options = "-t " + DecimalText(seconds);
    if (engine.SetOutput(index, file, output) < 0) {
        error = engine.LastError();
        engine.RemoveTask(index);
        return false;
    }
    if (!engine.StartTask(1)) {
        error = engine.LastError();
        return false;
    }
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return allEnded; });
    if (!result.Finished) {
        error = result.FailMessage.empty() ? "the silent track was not written" : result.FailMessage;
        return false;
    }
    return true;
}

}  // namespace orvanta
