#pragma once
// Plays a wave file through SDL's audio without waiting for it: the samples
// are queued with the device and SDL's own thread plays them; a timer
// closes the device once the queue has run dry.

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <string>

namespace orvanta {

class SoundPlayer : public QObject {
    Q_OBJECT

public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Starts playing file, cutting off a sound still playing. False when the
    // file is no wave file SDL reads or no audio device opens.
    bool Play(const std::string& file);
    bool Playing() const { return device_ != 0; }
    void Stop();

signals:
    void finished();

private:
    void checkQueue();

    uint32_t device_ = 0;
    bool audioStarted_ = false;
    QTimer poll_;
};

}  // namespace orvanta
