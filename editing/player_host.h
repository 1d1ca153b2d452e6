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

#include "engine/bitmap.h"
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
};

class PlayerHost {
public:
    // poster delivers the player's events on the user-interface thread.
    explicit PlayerHost(EventPoster poster);
    ~PlayerHost();  // stops the player
    PlayerHost(const PlayerHost&) = delete;
    PlayerHost& operator=(const PlayerHost&) = delete;

    TFFPlayer& Player() { return *player_; }
    void AddListener(PlayerListener* listener);
    void RemoveListener(PlayerListener* listener);
    // The video hook's drawing onto each picture at its position: the
    // current task's subtitles (set by the main window).
    void SetPictureDrawer(std::function<void(Bitmap& picture, int64_t position)> drawer);
    // Detaches every handler (the main window's closing); the player stops.
    void Detach();

private:
    template <typename Call>
    void each(Call call);

    std::unique_ptr<TFFPlayer> player_;
    std::vector<PlayerListener*> listeners_;
    std::function<void(Bitmap&, int64_t)> drawer_;
};

}  // namespace orvanta
