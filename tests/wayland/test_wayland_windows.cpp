// The program's windows on a Wayland desktop: Weston's headless backend,
// started by the test with a runtime folder of its own, and no X display
// anywhere. The built orvanta opens its main window; a dialog and the
// preview player (this process, a Wayland client itself, with the program's
// own window classes) open and paint, the player showing the picture of the
// clip it plays. Each is found, pixel for pixel, in Weston's screenshot of
// its output.

#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "editing/player_host.h"
#include "editing/play_list.h"
#include "editing/windows/play_window.h"
#include "info/about_window.h"
#include "platform/qt/qt_event_poster.h"
#include "tests/gui/support/child_process.h"
#include "tests/support/media_tools.h"
#include "tests/wayland/screen_search.h"
#include "tests/wayland/weston_session.h"
#include "tests/windows/program_folder_fixture.h"
#include "widgets/paint_box.h"

namespace orvanta {
namespace {

constexpr auto kShowTimeout = std::chrono::seconds(60);
// Margins that keep a search clear of the rounded corners, which a Wayland
// window leaves unpainted.
constexpr int kCornerMargin = 8;

class OneClip : public PlayList {
public:
    explicit OneClip(std::string file) : file_(std::move(file)) {}
    int Count() const override { return 1; }
    PlayItem Item(int) const override { return {file_, 4000000, nullptr}; }

private:
    std::string file_;
};

class WaylandDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        weston_ = std::make_unique<test::WestonSession>();
        home_ = std::make_unique<test::ProgramFolderFixture>();
        for (const char* shipped : {"skins", "Format", "data", "App_date.dat", "Load.gif", "Complete.wav"})
            home_->CopyFromBuild(QString::fromLatin1(shipped));
        if (!weston_->Ready())
            return;
        // This process becomes a client of the session, and of no X server.
        for (const std::string& name : test::WestonSession::ForeignVariables())
            unsetenv(name.c_str());
        for (const std::string& entry : weston_->ClientVariables()) {
            const size_t equals = entry.find('=');
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    static void TearDownTestSuite()
    {
        // The client goes before its compositor, which it would take down with it.
        app_.reset();
        weston_.reset();
        home_.reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(weston_->Ready()) << weston_->Log();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    // Screenshots until part of the picture the window painted shows on
    // the output; where the window's top-left corner is then.
    std::optional<QPoint> WaitUntilShown(const std::function<QImage()>& painted, const QRect& part)
    {
        const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            const QImage picture = painted();
            lastShot_ = weston_->Screenshot();
            if (const auto at = test::FindOnScreen(lastShot_, picture, part))
                return at;
            QThread::msleep(100);
        }
        return std::nullopt;
    }
    // The last screenshot, kept beside the test's log to look at.
    std::string KeepLastShot(const std::string& name) const
    {
        const std::string path = ::testing::TempDir() + name + ".png";
        lastShot_.save(QString::fromStdString(path));
        return "screenshot: " + path;
    }

    static inline std::unique_ptr<test::WestonSession> weston_;
    static inline std::unique_ptr<test::ProgramFolderFixture> home_;
    static inline std::unique_ptr<QApplication> app_;
    static inline int argc_ = 1;
    static inline char programName_[] = "wayland_tests";
    static inline char* argv_[] = {programName_, nullptr};
    QImage lastShot_;
};

TEST_F(WaylandDesktop, TheProgramStartsAndPaintsItsMainWindow)
{
    const std::string scratch = home_->Path(QStringLiteral("user")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(scratch)));
    std::vector<std::string> set = weston_->ClientVariables();
    set.insert(set.end(), {"ORVANTA_HOME=" + home_->Folder(), "HOME=" + scratch, "XDG_CONFIG_HOME=" + scratch,
                           "SDL_AUDIODRIVER=dummy", "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"});
    gui::ChildProcess program;
    ASSERT_TRUE(program.Start({ORVANTA_PROGRAM_DIR "/orvanta"}, gui::EnvironmentWith(set, test::WestonSession::ForeignVariables()),
                              home_->Folder(), home_->Folder() + "program.log"));

    // The mark and the name in the header, and the output folder's label:
    // background that no control covers, 1000 x 650 apart.
    const QImage background(home_->Path(QStringLiteral("skins/main_bg.png")));
    ASSERT_EQ(background.size(), QSize(1000, 650));
    const auto header = WaitUntilShown([&] { return background; }, QRect(12, 8, 250, 40));
    ASSERT_TRUE(header) << KeepLastShot("main-window") << "\n"
                        << test::ReadFile(home_->Folder() + "program.log") << weston_->Log();
    EXPECT_EQ(test::FindOnScreen(lastShot_, background, QRect(10, 606, 90, 26)), header);
    EXPECT_TRUE(program.Running());
    program.Stop();
}

TEST_F(WaylandDesktop, ADialogOpensAndPaints)
{
    TForm_about about;
    about.show();
    const QRect inside = about.rect().adjusted(kCornerMargin, kCornerMargin, -kCornerMargin, -kCornerMargin);
    const auto at = WaitUntilShown([&] { return about.grab().toImage(); }, inside);
    EXPECT_TRUE(at) << KeepLastShot("dialog") << weston_->Log();
}

TEST_F(WaylandDesktop, ThePlayerShowsThePictureOfItsClip)
{
    test::TempDir media;
    OneClip clip(test::MakeMp4(media, "clip.mp4", 4.0, 320, 240));
    QObject events;
    PlayerHost host(QtEventPoster(&events));
    TForm_play play(host, nullptr);
    play.show();
    play.SetPlayList(&clip, 0);
    play.play_buttonClick();
    ASSERT_TRUE(play.FileMode());
    const auto deadline = std::chrono::steady_clock::now() + kShowTimeout;
    auto decoded = [&] { return !play.FrameBitmap().pixels.empty() && play.FrameBitmap().pixels[0] != 0; };
    while (!decoded() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    ASSERT_TRUE(decoded()) << "no picture was decoded";
    play.pause_buttonClick();

    // The picture area, painted by the window: the clip's colour bars.
    const QRect picture = play.PaintBox1->geometry().adjusted(2, 2, -2, -2);
    const QImage painted = play.grab().toImage().copy(picture);
    std::set<QRgb> colours;
    for (int y = 0; y < painted.height(); y += 8)
        for (int x = 0; x < painted.width(); x += 8)
            colours.insert(painted.pixel(x, y));
    EXPECT_GT(colours.size(), 8u) << "the picture area shows no picture";
    const auto at = WaitUntilShown([&] { return play.grab().toImage(); }, picture);
    EXPECT_TRUE(at) << KeepLastShot("player") << weston_->Log();
    play.stop_buttonClick();
}

}  // namespace
}  // namespace orvanta
