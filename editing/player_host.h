#pragma once
// PlayerHost: the main window's single player and its event handlers. The
// preview window and the trim window both drive this one TFFPlayer; the
// host passes the player's events on to whichever of them is showing, in
// the order they were added (the preview window first, then the trim
// window), and draws the current task's subtitles in the video hook.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/task_record.h"
#include "engine/bitmap.h"
#include "engine/ff_decoder.h"
#include "engine/ff_player.h"

namespace orvanta {

// A window that follows the player while it shows.
class PlayerListener {
public:
    virtual ~PlayerListener() = default;
    // True while the window shows: only then are events passed on.
    virtual bool PlayerListening() const = 0;
    virtual void PlayerFileOpened() {}
    virtual void PlayerPosition(int64_t position) { (void)position; }
    // The position of the sound block being played (audio hook on).
    virtual void PlayerAudioPosition(int64_t position) { (void)position; }
    // The file has played to its end.
    virtual void PlayerEnded() {}
};

class PlayerHost {
public:
    // poster delivers the player's events on the user-interface thread.
    explicit PlayerHost(EventPoster poster);
    ~PlayerHost();  // stops the player
    PlayerHost(const PlayerHost&) = delete;
    PlayerHost& operator=(const PlayerHost&) = delete;

    TFFPlayer& Player() { return *player_; }
    // The decoder the preview window paints ordinary video files with while
    // the player gives the sound and the clock.
    TFFDecoder& Decoder() { return decoder_; }
    void AddListener(PlayerListener* listener);
    void RemoveListener(PlayerListener* listener);
    // Subtitle drawing (set by the main window): a task's subtitles onto a
    // picture at a position. The video hook draws those of currentTask().
    using SubtitleDrawer = std::function<void(Bitmap& picture, TDVDItem& task, int64_t position)>;
    void SetSubtitleDrawer(SubtitleDrawer drawer, std::function<TDVDItem*()> currentTask);
    void DrawSubtitles(Bitmap& picture, TDVDItem& task, int64_t position);
    // Detaches every handler (the main window's closing); the player stops.
    void Detach();

private:
    template <typename Call>
    void each(Call call);

    std::unique_ptr<TFFPlayer> player_;
    std::vector<PlayerListener*> listeners_;
    TFFDecoder decoder_;
    SubtitleDrawer drawer_;
    std::function<TDVDItem*()> currentTask_;
};

}  // namespace orvanta
