#pragma once
// What the trim window asks of the main window's player: the few
// operations of TFFPlayer it uses, behind an interface so that the
// window's logic runs (and is tested) without a real player.

#include <cstdint>
#include <string>

namespace orvanta {

class TrimPlayer {
public:
    // Seek flags, as the player takes them: to the key frame at or before
    // the position, or to the first frame at or after it.
    static constexpr int kSeekKeyFrame = 0;
    static constexpr int kSeekAnyFrame = 4;

    virtual ~TrimPlayer() = default;

    // Opens fileName into the trim window's preview, paused or playing.
    virtual bool Open(const std::string& fileName, bool startPaused) = 0;
    // With wait, returns once playback has ended.
    virtual void Stop(bool wait) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // With wait, returns once the first picture after the position is
    // ready, so that CurrentPosition tells where the seek landed.
    virtual bool Seek(int64_t position, int flags, bool wait) = 0;
    virtual void SetAudioStream(int n) = 0;
    virtual void SetSubtitleStream(int n) = 0;
    // Microseconds from the file's start.
    virtual int64_t CurrentPosition() const = 0;
    // The open file's duration as the player reports it, -1 when unknown.
    virtual int64_t FileDuration() const = 0;

    virtual void SetDisableVideo(bool on) = 0;
    virtual void SetDisableDisplay(bool on) = 0;
    virtual void SetAudioHook(bool on) = 0;
    // 0..128.
    virtual void SetAudioVolume(int volume) = 0;
    virtual void SetMute(bool on) = 0;
};

}  // namespace orvanta

namespace orvanta {

// No player: nothing opens, nothing plays, the position stays 0.
class NoTrimPlayer : public TrimPlayer {
public:
    bool Open(const std::string&, bool) override { return false; }
    void Stop(bool) override {}
    void Pause() override {}
    void Resume() override {}
    bool Seek(int64_t, int, bool) override { return false; }
    void SetAudioStream(int) override {}
    void SetSubtitleStream(int) override {}
    int64_t CurrentPosition() const override { return 0; }
    int64_t FileDuration() const override { return -1; }
    void SetDisableVideo(bool) override {}
    void SetDisableDisplay(bool) override {}
    void SetAudioHook(bool) override {}
    void SetAudioVolume(int) override {}
    void SetMute(bool) override {}
};

}  // namespace orvanta
