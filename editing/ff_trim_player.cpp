/*
 * Forwards each call unchanged to the TFFPlayer it was given, adding only target_ on Open, so
 * callers name a file and never the place where pictures go. It holds two references and no state
 * of its own: stream choices, volume and mute set here act on that shared player, and the results
 * of Open and Seek are the player's own.
 */
#include "editing/ff_trim_player.h"

#include "engine/ff_player.h"

namespace orvanta {

bool FFTrimPlayer::Open(const std::string& fileName, bool startPaused)
{
    return player_.Open(fileName, &target_, startPaused);
}

void FFTrimPlayer::Stop(bool wait)
{
    player_.Stop(wait);
}

void FFTrimPlayer::Pause()
{
    player_.Pause();
}

void FFTrimPlayer::Resume()
{
    player_.Resume();
}

bool FFTrimPlayer::Seek(int64_t position, int flags, bool wait)
{
    return player_.Seek(position, flags, wait);
}

void FFTrimPlayer::SetAudioStream(int n)
{
    player_.SetAudioStream(n);
}

void FFTrimPlayer::SetSubtitleStream(int n)
{
    player_.SetSubtitleStream(n);
}

int64_t FFTrimPlayer::CurrentPosition() const
{
    return player_.CurrentPosition();
}

int64_t FFTrimPlayer::FileDuration() const
{
    return player_.FileDuration();
}

void FFTrimPlayer::SetDisableVideo(bool on)
{
    player_.SetDisableVideo(on);
}

void FFTrimPlayer::SetDisableDisplay(bool on)
{
    player_.SetDisableDisplay(on);
}

void FFTrimPlayer::SetAudioHook(bool on)
{
    player_.SetAudioHook(on);
}

void FFTrimPlayer::SetAudioVolume(int volume)
{
    player_.SetAudioVolume(volume);
}

void FFTrimPlayer::SetMute(bool on)
{
    player_.SetMute(on);
}

}  // namespace orvanta
