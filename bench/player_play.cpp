// player_play: plays one file to its end with our player into a window of
// its own and prints how far the pictures were from the sound:
//   frames=N av_drift_max_ms=D av_drift_mean_ms=M
// where a picture's drift is its time minus the player's clock (the audio
// clock) at the moment it was handed to the window.
//
//   player_play FILE [WIDTH HEIGHT]     (default 960 x 540)
//
// For bench/player_bench.sh, which measures its CPU time against ffplay.

#include <QApplication>
#include <QMetaObject>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/ff_player.h"
#include "platform/qt/player_canvas.h"

using namespace orvanta;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: player_play FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    QApplication app(argc, argv);
    PlayerCanvas canvas;
    canvas.setWindowTitle(QStringLiteral("player_play"));
    canvas.resize(argc >= 4 ? std::atoi(argv[2]) : 960, argc >= 4 ? std::atoi(argv[3]) : 540);
    canvas.show();

    // Without a poster the events come on the player's own threads: the
    // position of a shown picture arrives right after it was handed over.
    TFFPlayer player;
    player.SetPositionInterval(10);
    std::mutex mutex;
    int64_t samples = 0;
    double worst = 0;
    double total = 0;
    std::atomic<bool> ended{false};
    player.OnPosition = [&](int64_t position) {
        const double drift = double(position - player.ClockPosition()) / 1000.0;
        std::lock_guard lock(mutex);
        ++samples;
        total += std::abs(drift);
        worst = std::max(worst, std::abs(drift));
    };
    player.OnState = [&](TPlayState state) {
        if (state == TPlayState::End && !ended.exchange(true))
            QMetaObject::invokeMethod(&app, [] { QApplication::quit(); }, Qt::QueuedConnection);
    };
    if (!player.Open(argv[1], &canvas, false)) {
        std::fprintf(stderr, "player_play: %s\n", player.LastError().c_str());
        return 1;
    }
    QApplication::exec();
    player.Stop(true);
    std::lock_guard lock(mutex);
    std::printf("frames=%lld av_drift_max_ms=%.1f av_drift_mean_ms=%.1f\n", static_cast<long long>(samples), worst,
                samples > 0 ? total / double(samples) : 0.0);
    return 0;
}
