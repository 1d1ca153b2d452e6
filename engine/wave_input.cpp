/*
 * Feeds raw PCM from in-process adapters to FFmpeg through a custom AVIOContext. Constructing an
 * adapter enters it under a fresh number in a map guarded by one mutex. Opening checks that
 * number's text and stores only the number in the context, and the read callback looks it up again
 * for every block. An adapter can therefore go away while a context is still open.
 */
#include "engine/wave_input.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/wave_input_adapter.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace orvanta {

namespace {

// Handles are numbers, never addresses, so a stale or forged name cannot
// reach freed memory: it simply finds no adapter.
struct Registry {
    std::mutex mutex;
    std::map<int64_t, TWaveInputAdapter*> adapters;
    // Starts at 1 and only grows, so numbers are not reused and ReadHandle can reject 0 and below.
    int64_t nextHandle = 1;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// "12" gives 12; "12x" fails because parsing stops at the x. Empty text needs its own test, since
// end then points at the terminator as well.
bool ReadHandle(const std::string& text, int64_t& handle)
{
    char* end = nullptr;
    handle = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && !*end && handle > 0;
}

constexpr int IoBufferSize = 4096;

// The adapter is looked up on every read and called with the registry
// locked, so destroying it waits for a read in progress and later reads see
// the end of the data.
int ReadSamples(void* opaque, uint8_t* buffer, int size)
{
    const int64_t handle = *static_cast<int64_t*>(opaque);
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.adapters.find(handle);
    // OnData must fill all size bytes when it returns true, because the full size is reported. It
    // must not create or destroy an adapter: the mutex is already held and is not recursive.
    if (it == registry.adapters.end() || !it->second->OnData || !it->second->OnData(buffer, size))
        return AVERROR_EOF;
    return size;
}

}  // namespace

TWaveInputAdapter::TWaveInputAdapter()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    handle_ = registry.nextHandle++;
    registry.adapters[handle_] = this;
}

TWaveInputAdapter::~TWaveInputAdapter()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Members are destroyed after this body, so the entry is gone before OnData is.
    registry.adapters.erase(handle_);
}

int64_t TWaveInputAdapter::Handle() const
{
    return handle_;
}

std::string TWaveInputAdapter::HandleText() const
{
    return std::to_string(handle_);
}

bool CheckWaveInput(const std::string& handleText, std::string& error)
{
    int64_t handle = 0;
    if (ReadHandle(handleText, handle)) {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        if (registry.adapters.count(handle) > 0)
            return true;
    }
    error = "No wave input adapter with handle '" + handleText + "'";
    return false;
}

AVIOContext* OpenWaveInputIo(const std::string& handleText, std::string& error)
{
    if (!CheckWaveInput(handleText, error))
        return nullptr;
    auto* opaque = static_cast<int64_t*>(av_malloc(sizeof(int64_t)));
    auto* buffer = static_cast<uint8_t*>(av_malloc(IoBufferSize));
    AVIOContext* io = opaque && buffer ? avio_alloc_context(buffer, IoBufferSize, 0, opaque, ReadSamples, nullptr,
                                                            nullptr)
                                       : nullptr;
    // One exit serves all three allocation failures, as av_free accepts null.
    if (!io) {
        av_free(opaque);
        av_free(buffer);
        error = "Out of memory";
        return nullptr;
    }
    // The text already passed the check above, so the result needs no test.
    ReadHandle(handleText, *opaque);
    return io;
}

void FreeWaveInputIo(AVIOContext*& io)
{
    if (!io)
        return;
    av_freep(&io->opaque);
    // Taken from io because FFmpeg may have replaced the buffer first allocated; avio_context_free
    // leaves the buffer to the caller and nulls io.
    av_freep(&io->buffer);
    avio_context_free(&io);
}

const char* RawPcmDemuxer(AVSampleFormat format)
{
    switch (format) {
    case AV_SAMPLE_FMT_U8: return "u8";
    case AV_SAMPLE_FMT_S16: return "s16le";
    case AV_SAMPLE_FMT_S32: return "s32le";
    case AV_SAMPLE_FMT_FLT: return "f32le";
    case AV_SAMPLE_FMT_DBL: return "f64le";
    default: return nullptr;
    }
}

}  // namespace orvanta
