#pragma once
// The trim window's player over the main window's TFFPlayer: the file
// opens into the trim window's preview panel.

#include "editing/trim_player.h"

namespace orvanta {

class PlayerRenderTarget;
class TFFPlayer;

class FFTrimPlayer : public TrimPlayer {
public:
    // Both must outlive this object; target is where the pictures go.
    FFTrimPlayer(TFFPlayer& player, PlayerRenderTarget& target) : player_(player), target_(target) {}

    bool Open(const std::string& fileName, bool startPaused) override;
    void Stop(bool wait) override;
    void Pause() override;
    void Resume() override;
    bool Seek(int64_t position, int flags, bool wait) override;
    void SetAudioStream(int n) override;
    void SetSubtitleStream(int n) override;
    int64_t CurrentPosition() const override;
    int64_t FileDuration() const override;
    void SetDisableVideo(bool on) override;
    void SetDisableDisplay(bool on) override;
    void SetAudioHook(bool on) override;
    void SetAudioVolume(int volume) override;
    void SetMute(bool on) override;

private:
    TFFPlayer& player_;
    PlayerRenderTarget& target_;
};

}  // namespace orvanta
