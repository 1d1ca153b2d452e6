#pragma once
// TFFPlayer: plays one media file with sound and pictures. Its own threads
// demux, decode and show; sound goes out through SDL's audio (the audio
// clock drives the positions; without a sound stream or device the system
// clock does); pictures go to a PlayerRenderTarget the caller supplies (the
// Qt side implements it over a widget). Events are delivered through the
// poster, on the user-interface thread in the program.
//
// One file is open at a time: Open stops what played before. All calls are
// made from one thread (the user-interface thread); the properties may be
// changed while playing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "engine/ff_encoder.h"  // EventPoster

namespace orvanta {

// Where the player's pictures go.
class PlayerRenderTarget {
public:
    virtual ~PlayerRenderTarget() = default;
    // The drawing area's size in pixels. Called from the player's threads:
    // implementations keep it where any thread may read it.
    virtual void TargetSize(int& width, int& height) const = 0;
    // A picture to show centred on black, 32-bit BGRA, already fitted into
    // the size the player took; null clears the area to black. Called on the
    // player's picture thread; the target keeps the pointer as long as it
    // likes and must not write into it.
    virtual void Present(std::shared_ptr<const Bitmap> picture) = 0;
};

// The last play state reported.
enum class TPlayState { Stop, Play, Pause, Resume, Step, End };

struct PlayerSession;

struct TPlayerAudioHookInfo {
    int64_t Position = 0;  // microseconds, time of the first sample
    int32_t SampleRate = 0;
    int32_t Channels = 0;
    std::vector<int16_t> Samples;  // interleaved, as sent to the device
};

struct TPlayerVideoHookInfo {
    int64_t Position = 0;  // microseconds, time of the picture
    // The picture at the video's size with SetBitsPerPixel's depth; the
    // handler may draw into it, and what it leaves is shown.
    Bitmap* Picture = nullptr;
};

class TFFPlayer {
public:
    // Seek flags.
    static constexpr int kSeekKeyFrame = 0;  // lands on the key frame at or before the position
    static constexpr int kSeekAnyFrame = 4;  // lands on the first frame at or after it

    explicit TFFPlayer(EventPoster poster = {});
    ~TFFPlayer();  // stops and joins every thread; no event is delivered afterwards
    TFFPlayer(const TFFPlayer&) = delete;
    TFFPlayer& operator=(const TFFPlayer&) = delete;

    // Opens fileName (UTF-8, a local file) and plays it into target (null:
    // no pictures are shown), or shows its first picture and stays paused.
    // Stops what played before. False with LastError when the file does not
    // open; OnFileOpen is delivered when it does. target must outlive the
    // playback (until Stop or the next Open).
    bool Open(const std::string& fileName, PlayerRenderTarget* target, bool startPaused);
    // Stops playing and closes the file. With wait, returns once the
    // player's threads have ended; without, they end in the background
    // (and are joined at the latest by the next Open or the destructor).
    void Stop(bool wait);
    // Pause when playing; Resume when paused. Both do nothing otherwise.
    void Pause();
    void Resume();
    // Moves to positionUs (from the file's start). With wait, returns once
    // the first picture (or sound) after it is ready; pictures of a paused
    // player follow. A seek asked while another is pending is ignored
    // (false), as is a seek with nothing open.
    bool Seek(int64_t positionUs, int flags, bool wait);
    // n counts the file's streams leaving out its subtitle streams; -1 =
    // no sound. A number that names no sound stream takes the file's first.
    void SetAudioStream(int n);
    // n counts the file's streams leaving out its sound streams; -1 = none.
    // The choice is kept (SubtitleStream); the player draws no subtitles
    // itself, the video hook does.
    void SetSubtitleStream(int n);
    int AudioStream() const;
    int SubtitleStream() const;

    // True when paused or when nothing is open.
    bool IsPaused() const;
    bool Opened() const;
    TPlayState State() const;
    // The last position reached, microseconds from the file's start.
    int64_t CurrentPosition() const;
    // The playback clock at this moment (driven by the sound while it
    // plays), microseconds; 0 with nothing open. Any thread may ask.
    int64_t ClockPosition() const;
    // The open file's duration in microseconds, -1 when unknown.
    int64_t FileDuration() const;
    // Picture size of the open file's video stream as shown (upright when
    // its display matrix turns it by a quarter), 0 without one. Pictures
    // are shown and handed to the video hook upright, HDR ones tone-mapped.
    int VideoWidth() const;
    int VideoHeight() const;
    bool HasAudio() const;
    bool HasVideo() const;
    std::string FileName() const;
    std::string LastError() const;

    // The target moved or changed size: the next pictures take its new size
    // (when ScreenWidth/ScreenHeight are 0) and the last picture is shown again.
    void UpdateScreenPosition();
    // Depth of the pictures handed to the video hook: 8, 15, 16 or 24 give
    // 24-bit BGR, 32 gives 32-bit BGRA. Other values are ignored.
    void SetBitsPerPixel(int bits);
    int BitsPerPixel() const;

    // No video is decoded (the sound and the positions go on).
    bool DisableVideo() const;
    void SetDisableVideo(bool on);
    // Video is decoded and timed but not shown.
    bool DisableDisplay() const;
    void SetDisableDisplay(bool on);
    // OnAudioHook is delivered for each block of sound sent to the device.
    bool AudioHook() const;
    void SetAudioHook(bool on);
    // OnVideoHook is called with each picture before it is shown.
    bool VideoHook() const;
    void SetVideoHook(bool on);
    // 0..128 (128 at start), the SDL mixing volume.
    int AudioVolume() const;
    void SetAudioVolume(int volume);
    bool Mute() const;
    void SetMute(bool on);
    // Size of the shown pictures; 0 takes the target's size at Open (and at
    // UpdateScreenPosition). The picture keeps its aspect within it.
    int ScreenWidth() const;
    void SetScreenWidth(int width);
    int ScreenHeight() const;
    void SetScreenHeight(int height);
    // Least time between two position events, ms (default 40, at least 10).
    int PositionInterval() const;
    void SetPositionInterval(int ms);

    // Delivered through the poster; events of a file that has since been
    // stopped are dropped.
    std::function<void()> OnFileOpen;
    std::function<void(int64_t position)> OnPosition;
    std::function<void(const TPlayerAudioHookInfo&)> OnAudioHook;
    // The picture thread waits for the handler; a Seek or Stop asked
    // meanwhile lets it go on without the handler's drawing.
    std::function<void(TPlayerVideoHookInfo&)> OnVideoHook;
    // Each change of State().
    std::function<void(TPlayState state)> OnState;

private:
    friend struct PlayerSession;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace orvanta
