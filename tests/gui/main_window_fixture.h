#pragma once
// The main window under real input: a session with orvanta started in it,
// and the steps a user takes, at the window's known places.

#include "tests/gui/support/gui_session.h"
#include "tests/support/media_tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvanta::gui {

// Places in the main window (client pixels).
struct Place {
    int x;
    int y;
};
constexpr Place kAddButton{68, 84};
constexpr Place kAddMenuArrow{135, 84};
constexpr Place kClearButton{696, 84};
constexpr Place kProfileButton{878, 172};
constexpr Place kSettingButton{877, 564};
constexpr Place kStartButton{911, 619};
constexpr Place kOptionButton{816, 16};
constexpr Place kCloseButton{981, 16};
// The preview player's window: "Play", then the name of the file playing.
constexpr const char* kPlayerWindow = "^Play( - .+)?$";
// The task list's paint box and a row's top (row 0, scroll position 0).
constexpr Place kListAt{1, 115};
constexpr int kRowHeight = 104;
constexpr int kFirstRowTop = 10;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.DisplayReady()) << "Xvfb did not start";
    }
    void TearDown() override
    {
        if (HasFailure()) {
            const std::string shot = ::testing::TempDir() + "/" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
            session.SaveScreenshot(shot);
            std::cerr << "screen at the failure: " << shot << "\nprogram output:\n" << session.ProgramLog() << "\n";
        }
    }

    void StartOrvanta(const std::vector<std::string>& args = {})
    {
        ASSERT_TRUE(session.StartOrvanta(args)) << "no main window\n" << session.ProgramLog();
        // Its first paint done: a busy machine may map the window before
        // every part has drawn, and later comparisons start from here.
        ASSERT_TRUE(session.WaitForStill(session.Main())) << "the main window kept changing";
    }

    // A fixture file in the session's scratch folder, made by ffmpeg.
    std::string MakeClip(const std::string& name, const std::vector<std::string>& ffmpegArgs) const
    {
        const std::string path = session.Scratch() + "/" + name;
        std::vector<std::string> args = ffmpegArgs;
        args.push_back(path);
        EXPECT_TRUE(test::Ffmpeg(args)) << name;
        return path;
    }

    // ffmpeg arguments for a 1 s 160x120 clip with a tone, and for a tone alone.
    static std::vector<std::string> VideoClipArgs(const std::string& video, const std::string& audio, double seconds = 1)
    {
        const std::string d = std::to_string(seconds);
        return {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=" + d, "-f", "lavfi", "-i",
                "sine=frequency=440:duration=" + d, "-c:v", video, "-c:a", audio, "-shortest"};
    }
    static std::vector<std::string> ToneArgs(double seconds = 1)
    {
        return {"-f", "lavfi", "-i", "sine=frequency=440:duration=" + std::to_string(seconds)};
    }

    // How many of the first four rows show a ticked check box (accent blue).
    int RowsShown() const
    {
        const Screenshot shot = session.Grab();
        int rows = 0;
        for (int r = 0; r < 4; ++r) {
            const Place p = RowPoint(r, 164, 11);
            const Rgb c = shot.Pixel(session.Main().x + p.x, session.Main().y + p.y);
            if (c.b > c.r + 80)
                ++rows;
        }
        return rows;
    }

    // Opens the add dialog with the given button (or menu place) and types
    // the files' paths into its name box, as a user may.
    void AddByTyping(const std::vector<std::string>& files, Place opener = kAddButton, bool quoted = true)
    {
        session.Click(opener.x, opener.y);
        const auto dialog = session.WaitForWindow("^Open$");
        ASSERT_TRUE(dialog) << "the open dialog did not appear";
        std::string typed;
        for (const auto& file : files)
            typed += quoted ? (typed.empty() ? "\"" : " \"") + file + "\"" : file;
        session.MoveIn(*dialog, dialog->width / 2, dialog->height / 2);
        session.Type(typed);
        session.Key("Return");
        ASSERT_TRUE(session.WaitForWindowGone("^Open$")) << "the open dialog stayed open";
    }

    // The point of a row's zone, in window pixels (paint-box x, row-relative y).
    static Place RowPoint(int row, int x, int y) { return {kListAt.x + x, kListAt.y + kFirstRowTop + row * kRowHeight + y}; }

    GuiSession session;
};

}  // namespace orvanta::gui
