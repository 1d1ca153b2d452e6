/*
 * Passes the events of one TFFPlayer to the registered listeners and draws subtitles into the
 * player's pictures. The constructor installs handlers that capture this: the video hook goes
 * through DrawSubtitles, the others through each. Detach takes the handlers out again, and the
 * destructor relies on it so that none outlives the host.
 */
#include "editing/player_host.h"

#include <algorithm>

namespace orvanta {

PlayerHost::PlayerHost(EventPoster poster) : player_(std::make_unique<TFFPlayer>(std::move(poster)))
{
    player_->OnFileOpen = [this] { each([](PlayerListener& l) { l.PlayerFileOpened(); }); };
    player_->OnPosition = [this](int64_t position) { each([position](PlayerListener& l) { l.PlayerPosition(position); }); };
    player_->OnAudioHook = [this](const TPlayerAudioHookInfo& info) {
        each([&info](PlayerListener& l) { l.PlayerAudioPosition(info.Position); });
    };
    player_->OnState = [this](TPlayState state) {
        if (state == TPlayState::End)
            each([](PlayerListener& l) { l.PlayerEnded(); });
    };
    player_->OnVideoHook = [this](TPlayerVideoHookInfo& info) {
        // The task is asked for on each call, so a change of task counts from the next picture.
        TDVDItem* task = currentTask_ ? currentTask_() : nullptr;
        if (task && info.Picture)
            DrawSubtitles(*info.Picture, *task, info.Position);
    };
}

PlayerHost::~PlayerHost()
{
    Detach();
}

void PlayerHost::AddListener(PlayerListener* listener)
{
    // A second entry would deliver each event twice to the same listener.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void PlayerHost::RemoveListener(PlayerListener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void PlayerHost::SetSubtitleDrawer(SubtitleDrawer drawer, std::function<TDVDItem*()> currentTask)
{
    drawer_ = std::move(drawer);
    currentTask_ = std::move(currentTask);
}

void PlayerHost::DrawSubtitles(Bitmap& picture, TDVDItem& task, int64_t position)
{
    if (drawer_)
        drawer_(picture, task, position);
}

void PlayerHost::Detach()
{
    // The handlers go before Stop, so an event that stopping raises finds none to call.
    player_->OnFileOpen = nullptr;
    player_->OnPosition = nullptr;
    player_->OnAudioHook = nullptr;
    player_->OnVideoHook = nullptr;
    player_->OnState = nullptr;
    player_->Stop(true);
    decoder_.CloseFile();
    listeners_.clear();
    drawer_ = nullptr;
    currentTask_ = nullptr;
}

template <typename Call>
void PlayerHost::each(Call call)
{
    // A handler may stop the player or close its window: walk a copy.
    const std::vector<PlayerListener*> listeners = listeners_;
    // The live list is searched before the pointer is used: a listener removed by an earlier
    // handler may be gone already. One added meanwhile waits for the next event.
    for (PlayerListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end() && listener->PlayerListening())
            call(*listener);
}

}  // namespace orvanta
