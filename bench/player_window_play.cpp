// player_window_play: plays one file to its end the way the preview window
// plays an ordinary video (file mode): the player gives the sound and the
// clock with its video off, and on each position event the host's decoder
// follows the clock through FileModePictures and the picture is painted,
// fitted and smoothly scaled, into a window of its own. Prints
//   shown=N longest_gap_ms=G
// N the pictures painted, G the longest time between two of them.
//
//   player_window_play FILE [WIDTH HEIGHT]     (default 689 x 401)
//
// For bench/player_bench.sh, which measures its CPU time against ffplay.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "editing/file_mode_pictures.h"
#include "editing/play_rules.h"
#include "editing/player_host.h"
#include "platform/qt/qt_event_poster.h"

using namespace orvanta;

namespace {

using Steady = std::chrono::steady_clock;

// Paints the last picture handed to it and times the pictures it painted.
class PictureArea : public QWidget {
public:
    void Show(const Bitmap& picture)
    {
        image_ = QImage(picture.pixels.data(), picture.width, picture.height, picture.stride,
                        picture.bitsPerPixel == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
        fresh_ = true;
        update();
    }
    int shown = 0;
    double longestGapMs = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (image_.isNull())
            return;
        const PlayRect place = FitPictureInto(image_.width(), image_.height(), width(), height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(place.left, place.top, place.width, place.height), image_);
        if (!fresh_)
            return;
        fresh_ = false;
        const auto now = Steady::now();
        if (shown++ > 0)
            longestGapMs = std::max(longestGapMs, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }

private:
    QImage image_;
    bool fresh_ = false;
    Steady::time_point last_;
};

class FileModeListener : public PlayerListener {
public:
    FileModeListener(PlayerHost& host, PictureArea& area) : pictures_(host.Decoder()), area_(area) {}
    bool PlayerListening() const override { return true; }
    void PlayerPosition(int64_t position) override
    {
        if (pictures_.FollowClock(position) && pictures_.CopyPicture(frame_))
            area_.Show(frame_);
    }
    void PlayerEnded() override { QApplication::quit(); }
    int PositionInterval() const { return pictures_.PositionInterval(); }

private:
    FileModePictures pictures_;
    PictureArea& area_;
    Bitmap frame_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: player_window_play FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    QApplication app(argc, argv);
    PictureArea area;
    area.setWindowTitle(QStringLiteral("player_window_play"));
    area.resize(argc >= 4 ? std::atoi(argv[2]) : 689, argc >= 4 ? std::atoi(argv[3]) : 401);
    area.show();

    PlayerHost host(QtEventPoster(&app));
    FileModeListener listener(host, area);
    host.AddListener(&listener);
    TFFPlayer& player = host.Player();
    if (!host.Decoder().LoadFile(argv[1]) || host.Decoder().VideoStreamCount() == 0) {
        std::fprintf(stderr, "player_window_play: no video in %s\n", argv[1]);
        return 1;
    }
    player.SetAudioHook(false);
    player.SetDisableVideo(true);
    player.SetDisableDisplay(true);
    player.SetPositionInterval(listener.PositionInterval());
    if (!player.Open(argv[1], nullptr, false)) {
        std::fprintf(stderr, "player_window_play: %s\n", player.LastError().c_str());
        return 1;
    }
    player.SetBitsPerPixel(32);
    QApplication::exec();
    host.Detach();
    std::printf("shown=%d longest_gap_ms=%.1f\n", area.shown, area.longestGapMs);
    return 0;
}
