/*
 * Plays one audio stream through SDL. A decode thread pops packets, decodes and resamples them to
 * 16-bit blocks and queues these in blocks_; SDL's audio thread drains them in fill, which also
 * sets the player clock from the sound being heard. mutex_ guards the blocks and the state both
 * threads share, and space_ makes the decoder wait while enough sound is queued. Packets and
 * blocks carry a serial: restart changes the current one, and whatever carries another is dropped.
 */
#include "engine/player_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/ff_error.h"
#include "engine/ff_player.h"
#include "engine/media_file.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace orvanta {

namespace {

constexpr int64_t kQueuedLimitUs = 400000;  // decoded sound held ahead of the device
constexpr int kBytesPerSample = 2;           // 16-bit

}  // namespace

PlayerAudio::PlayerAudio(PlayerClock& clock, const PlayerSettings& settings,
                         std::function<void(TPlayerAudioHookInfo&&)> blockHook)
    : clock_(clock), settings_(settings), blockHook_(std::move(blockHook))
{
}

PlayerAudio::~PlayerAudio()
{
    close();
}

// Leaves the device paused, as SDL opens it; setPaused(false) starts the sound. format and stream
// are kept and read by the decode thread, so they must live until close.
bool PlayerAudio::open(AVFormatContext* format, AVStream* stream, int serial, std::string& error)
{
    close();
    if (!decoder_.open(stream, error, -1))
        return false;
    AVCodecContext* codec = decoder_.context();
    const int sourceChannels = codec->ch_layout.nb_channels > 0 ? codec->ch_layout.nb_channels : 2;

    // Keeps SDL from installing its own signal handlers; it has to be set before SDL starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio: ") + SDL_GetError();
        decoder_.close();
        return false;
    }
    sdlStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = codec->sample_rate > 0 ? codec->sample_rate : 48000;
    wanted.format = AUDIO_S16SYS;
    // Sources with more than two channels are mixed down to stereo by the resampler.
    wanted.channels = Uint8(std::min(sourceChannels, 2));
    int samples = 512;
    // The buffer stays a power of two: at 48000 Hz the loop stops at 2048 samples, about 43 ms.
    while (samples < wanted.freq / 30)
        samples *= 2;  // about 30 callbacks a second
    wanted.samples = Uint16(samples);
    wanted.callback = &PlayerAudio::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // Only the rate may differ from the request, so the 16-bit format is certain and the resampler
    // below targets the rate actually obtained.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = std::string("audio: ") + SDL_GetError();
        close();
        return false;
    }
    rate_ = got.freq;
    channels_ = got.channels;
    bufferSamples_ = got.samples;

    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels_);
    AVChannelLayout inLayout;
    // An unspecified order gives a channel count without speaker positions, so the usual layout
    // for that count is assumed.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || codec->ch_layout.nb_channels <= 0)
        av_channel_layout_default(&inLayout, sourceChannels);
    else
        av_channel_layout_copy(&inLayout, &codec->ch_layout);
    int result = swr_alloc_set_opts2(&resampler_, &outLayout, AV_SAMPLE_FMT_S16, rate_, &inLayout,
                                     codec->sample_fmt, codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (result >= 0)
        result = swr_init(resampler_);
    if (result < 0) {
        error = "audio: " + AvErrorText(result);
        close();
        return false;
    }

    format_ = format;
    stream_ = stream;
    streamIndex_ = stream->index;
    // close() above aborted the queue, so it has to be reopened before the thread starts to pop.
    queue_.reopen();
    {
        std::lock_guard lock(mutex_);
        serial_ = serial;
        stopping_ = false;
        // No end has been reached yet, and INT64_MIN below means nothing is trimmed.
        endedSerial_ = -1;
        trimBeforeUs_ = INT64_MIN;
        blocks_.clear();
    }
    // Started last, because the thread uses everything set up above.
    thread_ = std::thread([this] { decodeLoop(); });
    return true;
}

// Works on a half-opened or already closed object. The thread is joined and the device closed
// before the resampler, decoder and blocks they use are released. It must not be called from
// onProgress, which runs on the decode thread and would have it join itself.
void PlayerAudio::close()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the decode thread cannot miss it between testing its wait
        // condition and going to sleep.
        stopping_ = true;
    }
    space_.notify_all();
    queue_.abort();
    if (thread_.joinable())
        thread_.join();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlStarted_ = false;
    }
    swr_free(&resampler_);
    decoder_.close();
    queue_.clear();
    stream_ = nullptr;
    streamIndex_ = -1;
    std::lock_guard lock(mutex_);
    blocks_.clear();
}

void PlayerAudio::setPaused(bool paused)
{
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

// Only the queued sound is dropped here; the decode thread flushes the decoder itself when the
// first packet with the new serial arrives.
void PlayerAudio::restart(int serial, int64_t trimBeforeUs)
{
    {
        std::lock_guard lock(mutex_);
        serial_ = serial;
        trimBeforeUs_ = trimBeforeUs;
        blocks_.clear();
    }
    space_.notify_all();
}

// True once the last block has been handed to the device, whose own buffer may still be playing.
bool PlayerAudio::finished(int serial) const
{
    std::lock_guard lock(mutex_);
    return endedSerial_ == serial && blocks_.empty();
}

// An ended stream counts as ready even without sound, so a caller waiting for the first block is
// not left waiting.
bool PlayerAudio::ready(int serial) const
{
    std::lock_guard lock(mutex_);
    return endedSerial_ == serial || (!blocks_.empty() && blocks_.front().serial == serial);
}

// The caller must hold mutex_. At 48000 Hz stereo a second takes 192000 bytes, so 76800 queued
// bytes are 400000 microseconds.
int64_t PlayerAudio::queuedUsLocked() const
{
    size_t bytes = 0;
    for (const Block& block : blocks_)
        bytes += block.data.size() - block.offset;
    return int64_t(bytes) * 1000000 / (int64_t(rate_) * channels_ * kBytesPerSample);
}

void PlayerAudio::Callback(void* self, uint8_t* stream, int length)
{
    static_cast<PlayerAudio*>(self)->fill(stream, length);
}

void PlayerAudio::fill(uint8_t* stream, int length)
{
    // SDL mixes onto what is already in the buffer, so it must start silent; whatever is not
    // filled stays silence.
    std::memset(stream, 0, size_t(length));
    const int64_t bytesPerSecond = int64_t(rate_) * channels_ * kBytesPerSample;
    int64_t firstPtsUs = INT64_MIN;
    int copied = 0;
    bool starved = false;
    {
        std::lock_guard lock(mutex_);
        // At volume 0 the blocks are still consumed below, so a muted player keeps its clock
        // running.
        const int volume = settings_.mute ? 0 : std::clamp(settings_.volume.load(), 0, SDL_MIX_MAXVOLUME);
        while (copied < length && !blocks_.empty()) {
            Block& block = blocks_.front();
            if (block.serial != serial_) {
                blocks_.pop_front();
                continue;
            }
            // A block may be partly played or trimmed, so its offset counts: 19200 bytes into a
            // block at 1000000, with 192000 bytes a second, gives 1100000.
            if (firstPtsUs == INT64_MIN)
                firstPtsUs = block.ptsUs + int64_t(block.offset) * 1000000 / bytesPerSecond;
            const size_t n = std::min(size_t(length - copied), block.data.size() - block.offset);
            if (volume > 0)
                SDL_MixAudioFormat(stream + copied, block.data.data() + block.offset, AUDIO_S16SYS, Uint32(n),
                                   volume);
            block.offset += n;
            copied += int(n);
            if (block.offset == block.data.size())
                blocks_.pop_front();
        }
        // Silence after the stream's end is expected and does not stall the clock.
        starved = copied == 0 && endedSerial_ != serial_;
    }
    space_.notify_all();
    if (starved)
        clock_.stall();
    if (firstPtsUs == INT64_MIN)
        return;
    // What is written now is heard once the device's current buffer has
    // played: the sound heard at this moment is one buffer earlier.
    clock_.set(firstPtsUs - int64_t(bufferSamples_) * 1000000 / rate_);
    // The hook runs on SDL's audio thread and gets its own copy of the samples, with the volume
    // applied and without the silent tail.
    if (settings_.audioHook && blockHook_) {
        TPlayerAudioHookInfo info;
        info.Position = firstPtsUs;
        info.SampleRate = rate_;
        info.Channels = channels_;
        info.Samples.resize(size_t(copied) / kBytesPerSample);
        std::memcpy(info.Samples.data(), stream, info.Samples.size() * kBytesPerSample);
        blockHook_(std::move(info));
    }
}

void PlayerAudio::decodeLoop()
{
    AVPacket* packet = nullptr;
    int serial = 0;
    int decoderSerial = -1;
    while (queue_.pop(packet, serial)) {
        int current;
        {
            std::lock_guard lock(mutex_);
            current = serial_;
        }
        // Packets from before a restart are dropped without decoding.
        if (serial != current) {
            av_packet_free(&packet);
            continue;
        }
        // The first packet of a new serial clears the decoder's old state and the predicted time,
        // which belong to the previous position.
        if (serial != decoderSerial) {
            decoder_.flush();
            decoderSerial = serial;
            nextPtsUs_ = INT64_MIN;
        }
        const bool more = decodePacket(packet, serial);
        // Noted before the free below, which sets packet to null in every case.
        const bool ended = packet == nullptr;
        av_packet_free(&packet);
        if (!more)
            break;
        if (ended) {
            {
                std::lock_guard lock(mutex_);
                // A restart may have come while the last frames were decoded; its new serial must
                // not be marked as ended.
                if (serial_ == serial)
                    endedSerial_ = serial;
            }
            // Called without the mutex, so it may call ready or finished.
            if (onProgress)
                onProgress();
        }
    }
}

// Sends packet (null: the end) and queues every frame that comes out.
// False when the player is stopping.
bool PlayerAudio::decodePacket(const AVPacket* packet, int serial)
{
    if (decoder_.send(packet) < 0 && packet)
        return true;  // a damaged packet is skipped
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return false;
    while (decoder_.receive(frame) == 0) {
        pushFrame(frame, serial);
        av_frame_unref(frame);
        std::unique_lock lock(mutex_);
        // The wait comes after the push, so the queue can exceed the limit by one frame. A changed
        // serial also ends it, letting the remaining old frames drain while pushFrame discards
        // them.
        space_.wait(lock, [this, serial] {
            return stopping_ || serial_ != serial || queuedUsLocked() < kQueuedLimitUs;
        });
        if (stopping_) {
            av_frame_free(&frame);
            return false;
        }
    }
    av_frame_free(&frame);
    if (onProgress)
        onProgress();
    return true;
}

// Without a timestamp the frame continues where the last one ended, or starts at 0 if there was
// none.
void PlayerAudio::pushFrame(const AVFrame* frame, int serial)
{
    int64_t ptsUs = frame->best_effort_timestamp != AV_NOPTS_VALUE
                        ? StreamTimeToFileUs(format_, stream_, frame->best_effort_timestamp)
                        : nextPtsUs_;
    if (ptsUs == INT64_MIN)
        ptsUs = 0;
    // An upper bound that includes samples held back in the resampler; the block is cut to the
    // real count after conversion.
    const int capacity = swr_get_out_samples(resampler_, frame->nb_samples);
    if (capacity <= 0)
        return;
    Block block{serial, ptsUs, {}, 0};
    block.data.resize(size_t(capacity) * size_t(channels_) * kBytesPerSample);
    uint8_t* out[1] = {block.data.data()};
    const int converted =
        swr_convert(resampler_, out, capacity, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (converted <= 0)
        return;
    const size_t frameBytes = size_t(channels_) * kBytesPerSample;
    block.data.resize(size_t(converted) * frameBytes);
    // Updated even if the frame is dropped below, so the next one can follow on. 1024 samples at
    // 48000 Hz add 21333 microseconds.
    nextPtsUs_ = ptsUs + int64_t(converted) * 1000000 / rate_;

    std::lock_guard lock(mutex_);
    // Checked again under the lock, since a restart may have come during the conversion.
    if (serial != serial_)
        return;
    if (nextPtsUs_ <= trimBeforeUs_)
        return;  // wholly before the seek's target
    if (ptsUs < trimBeforeUs_) {
        // With the target at 1000000 and a frame at 990000, 48000 Hz stereo skips 480 samples, or
        // 1920 bytes. Multiplying by frameBytes last keeps the cut between whole sample frames.
        // ptsUs stays at the block's start because fill adds the offset.
        const size_t skip = size_t((trimBeforeUs_ - ptsUs) * rate_ / 1000000) * frameBytes;
        block.offset = std::min(skip, block.data.size());
        block.ptsUs = ptsUs;
    }
    blocks_.push_back(std::move(block));
}

}  // namespace orvanta
