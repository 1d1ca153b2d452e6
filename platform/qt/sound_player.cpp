/*
 * Opens a device for the sound, queues the whole file on it and polls until the queue is empty,
 * then closes it and emits finished. A nonzero device_ means a sound is playing; Stop resets it
 * without a signal, so a sound cut short reports nothing.
 */
#include "platform/qt/sound_player.h"

#include <SDL.h>

#include "platform/qt/sdl_runtime.h"

namespace orvanta {

namespace {
constexpr int kPollMs = 100;
}

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent)
{
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &SoundPlayer::checkQueue);
}

SoundPlayer::~SoundPlayer()
{
    Stop();
    if (audioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::Play(const std::string& file)
{
    Stop();
    if (!audioStarted_) {
        if (!StartSdlAudio())
            return false;
        audioStarted_ = true;
    }
    SDL_AudioSpec wave;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &wave, &samples, &length) == nullptr)
        return false;
    // No changes allowed: SDL converts the file's format to the device's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wave, nullptr, 0);
    if (device_ == 0) {
        SDL_FreeWAV(samples);
        return false;
    }
    const bool queued = SDL_QueueAudio(device_, samples, length) == 0;
    // SDL_QueueAudio has copied the samples, so they can go before the sound is over.
    SDL_FreeWAV(samples);
    if (!queued) {
        Stop();
        return false;
    }
    // Devices open paused; without this the queue would not drain.
    SDL_PauseAudioDevice(device_, 0);
    poll_.start();
    return true;
}

void SoundPlayer::Stop()
{
    poll_.stop();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

void SoundPlayer::checkQueue()
{
    if (SDL_GetQueuedAudioSize(device_) > 0)
        return;
    // Closed before the signal, so that a slot may call Play at once.
    Stop();
    emit finished();
}

}  // namespace orvanta
