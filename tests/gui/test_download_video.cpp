// A download by real input: the address typed into the download window,
// the analysis against fake analysis pages on 127.0.0.1, the row that
// finishes as a ready task, and its conversion; then the downloaded files
// window lists the file.

#include "tests/gui/main_window_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "download/analysis_settings.h"
#include "download/download_record.h"
#include "tests/gui/fake_browser.h"
#include "tests/support/analysis_site.h"

namespace orvanta::gui {
namespace {

namespace fs = std::filesystem;

constexpr Place kDownloadButton{214, 84};
constexpr Place kDownloadedButton{340, 84};
// In the download window (600 x 425).
constexpr Place kAddressField{200, 109};
constexpr Place kAnalyzeButton{526, 109};
constexpr Place kStartDownload{530, 398};
// The message box ("Tips", 400 x 210).
constexpr Place kTipsCancel{346, 185};

// Keeps a picture of the screen when ORVANTA_KEEP_SHOTS names a folder.
void KeepShot(const GuiSession& session, const std::string& name)
{
    if (const char* folder = std::getenv("ORVANTA_KEEP_SHOTS"))
        session.SaveScreenshot(std::string(folder) + "/" + name + ".png");
}

class DownloadVideoInput : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Qt WebEngine refuses to run as root with its sandbox on.
        if (geteuid() == 0)
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        video_ = test::ReadFile(MakeClip("clip.mp4", VideoClipArgs("libx264", "aac")));
        const std::string picture = test::ReadFile(
            MakeClip("thumb.png", {"-f", "lavfi", "-i", "testsrc=size=130x100", "-frames:v", "1"}));
        site_ = test::ServeAnalysisSite(server_, video_, video_, picture);
        ASSERT_TRUE(WriteAnalysisPages(session.Home() + "Se001.ini", {site_.page1, site_.page2}, 4));
        StartOrvanta();
    }

    bool AccentAt(const WindowRect& window, Place p) const
    {
        const Rgb c = session.Grab().Pixel(window.x + p.x, window.y + p.y);
        return c.b > c.r + 80;
    }

    std::string folder() const { return session.Home() + "Download_Video/"; }

    test::RouteServer server_;
    test::AnalysisSite site_;
    std::string video_;
};

TEST_F(DownloadVideoInput, PastedAddressIsAnalysedDownloadedAndConverted)
{
    session.Click(kDownloadButton.x, kDownloadButton.y);
    const auto dialog = session.WaitForWindow("^Download Video$", 20000, 600, 425);
    ASSERT_TRUE(dialog) << "the download window did not open";
    // The download button waits for an analysis.
    ASSERT_TRUE(WaitUntil([&] { return !AccentAt(*dialog, kStartDownload); }, 10000));
    session.ClickIn(*dialog, kAddressField.x, kAddressField.y);
    session.Type(site_.otherAddress);
    session.ClickIn(*dialog, kAnalyzeButton.x, kAnalyzeButton.y);
    ASSERT_TRUE(WaitUntil([&] { return AccentAt(*dialog, kStartDownload); }, 60000))
        << "the analysis offered nothing";
    KeepShot(session, "download_window_analysed");
    EXPECT_FALSE(server_.Heads("/other/result").empty()) << "the form was not submitted";

    session.ClickIn(*dialog, kStartDownload.x, kStartDownload.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Download Video$")) << "the window stayed open";
    const std::string file = folder() + "Other_Clip0.MP4";
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 60000)) << "the row did not become a ready task";
    KeepShot(session, "download_row_ready");
    EXPECT_EQ(test::ReadFile(file), video_);
    EXPECT_EQ(DownloadRecord(folder()).PageOf("Other_Clip0.MP4"), site_.otherAddress);

    session.Click(kStartButton.x, kStartButton.y);
    const auto tips = session.WaitForWindow("^Tips$", 60000, 400, 210);
    ASSERT_TRUE(tips) << "no completion question";
    session.ClickIn(*tips, kTipsCancel.x, kTipsCancel.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));
    std::vector<std::string> outputs;
    for (const auto& entry : fs::directory_iterator(session.Home() + "OutputVideo"))
        outputs.push_back(entry.path().string());
    ASSERT_EQ(outputs.size(), 1u);
    const test::ProbedFile probed = test::Ffprobe(outputs[0]);
    ASSERT_TRUE(probed.ok) << outputs[0];
    ASSERT_NE(probed.first("video"), nullptr);
    EXPECT_EQ(probed.first("video")->width, 160);

    // The button beside opens its menu; its first item the files window.
    session.Click(kDownloadedButton.x, kDownloadedButton.y);
    const WindowRect& w = session.Main();
    const auto menu = session.WaitForWindowAt(w.x + 278, w.y + 102);
    ASSERT_TRUE(menu) << "no menu below the button";
    session.ClickIn(*menu, menu->width / 2, menu->height / 4);  // the first of two items
    const auto files = session.WaitForWindow("^Download File$", 20000, 900, 600);
    ASSERT_TRUE(files) << "the downloaded files window did not open";
    // One row: its file name line is drawn at (175, 5) of the row.
    const WindowRect nameLine{0, files->x + 13 + 5 + 175, files->y + 30 + 5 + 4, 300, 16};
    EXPECT_TRUE(WaitUntil([&] { return session.Grab().InkLines(nameLine) == 1; }, 20000));
    KeepShot(session, "downloaded_files_window");
}

TEST_F(DownloadVideoInput, RemovingADownloadingRowStopsItsTransfer)
{
    // The file server sends half of the file and holds the rest.
    server_.Set("/files/clip.mp4",
                test::Route{"200 OK", "", "video/mp4", video_, -1, static_cast<long long>(video_.size() / 2)});
    session.Click(kDownloadButton.x, kDownloadButton.y);
    const auto dialog = session.WaitForWindow("^Download Video$", 20000, 600, 425);
    ASSERT_TRUE(dialog);
    session.ClickIn(*dialog, kAddressField.x, kAddressField.y);
    session.Type(site_.otherAddress);
    session.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return AccentAt(*dialog, kStartDownload); }, 60000));
    session.ClickIn(*dialog, kStartDownload.x, kStartDownload.y);
    ASSERT_TRUE(session.WaitForWindowGone("^Download Video$"));
    // Held twice: the size query's answer and the transfer's.
    ASSERT_TRUE(server_.WaitForHold("/files/clip.mp4", 30000, 2));
    // The row shows the amount received ("0.01 MB / 0.02 MB") centred
    // under its name, between its format and its remaining time.
    const Place amount = RowPoint(0, 330, 38);
    const WindowRect amountLine{0, session.Main().x + amount.x, session.Main().y + amount.y, 90, 20};
    ASSERT_TRUE(WaitUntil([&] { return session.Grab().InkLines(amountLine) == 1; }, 20000)) << "no progress shown";
    KeepShot(session, "download_row_running");

    const auto unfinished = [&] {
        for (const auto& entry : fs::directory_iterator(folder()))
            if (entry.path().filename().string().starts_with(".orvanta-"))
                return true;
        return false;
    };
    ASSERT_TRUE(unfinished()) << "the held transfer has no unfinished file";

    const Place close = RowPoint(0, 714, 12);
    session.Move(close.x, close.y);
    session.Click(close.x, close.y);
    ASSERT_TRUE(WaitUntil([&] { return session.Grab().InkLines(amountLine) == 0; }, 20000)) << "the row stayed";
    server_.Release();
    // The stopped transfer leaves nothing: no file, no hidden partial file, no record.
    EXPECT_TRUE(WaitUntil([&] { return !unfinished(); }, 20000));
    EXPECT_FALSE(fs::exists(folder() + "Other_Clip0.MP4"));
    EXPECT_EQ(DownloadRecord(folder()).PageOf("Other_Clip0.MP4"), "");
    EXPECT_TRUE(session.Running());
}

// The downloaded files window over a folder of seven videos.
class DownloadedFilesInput : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        const std::string clip = MakeClip("clip.mp4", VideoClipArgs("libx264", "aac"));
        fs::create_directories(folder());
        for (int i = 0; i < 7; ++i)
            fs::copy_file(clip, folder() + "A" + std::to_string(i) + ".mp4");
        DownloadRecord record(folder());
        record.Record("A0.mp4", "http://a.example/0");
        record.Record("A5.mp4", "file:///etc/passwd");
        record.Record("A6.mp4", "http://www.example.org/watch?v=6");
        StartOrvanta();
        session.Click(kDownloadedButton.x, kDownloadedButton.y);
        const WindowRect& w = session.Main();
        const auto menu = session.WaitForWindowAt(w.x + 278, w.y + 102);
        ASSERT_TRUE(menu) << "no menu below the button";
        session.ClickIn(*menu, menu->width / 2, menu->height / 4);
        const auto files = session.WaitForWindow("^Download File$", 20000, 900, 600);
        ASSERT_TRUE(files) << "the downloaded files window did not open";
        files_ = *files;
        rows_ = {0, files_.x + 13, files_.y + 30, 874, 568};
        // The seventh row is drawn once all are probed.
        const WindowRect lastRow{0, rows_.x + 120, rows_.y + 5 + 6 * 85 + 4, 300, 16};
        ASSERT_TRUE(WaitUntil([&] { return session.Grab().InkLines(lastRow) >= 1; }, 30000));
    }

    // Right-clicks the row at paint-box y and picks item of the row menu
    // (seven items of equal height).
    void RowMenu(int y, int item)
    {
        session.ClickIn(files_, 13 + 400, 30 + y, 3);
        const auto menu = session.WaitForWindowAt(files_.x + 13 + 400, files_.y + 30 + y);
        ASSERT_TRUE(menu) << "no row menu";
        session.ClickIn(*menu, menu->width / 2, menu->height * (2 * item + 1) / 14);
        ASSERT_TRUE(WaitUntil([&] { return !session.Geometry(menu->id).has_value(); }, 10000));
    }

    std::string folder() const { return session.Home() + "Download_Video/"; }

    FakeBrowser browser_;
    WindowRect files_;
    WindowRect rows_;
};

TEST_F(DownloadedFilesInput, ScrollSourcePagesDeleteAndConvert)
{
    KeepShot(session, "downloaded_files_seven");
    // Seven rows do not fit: the wheel scrolls the list (by 29 pixels).
    const Screenshot before = session.Grab();
    session.Wheel(rows_.x - files_.x + 400, rows_.y - files_.y + 300, 3);
    ASSERT_TRUE(WaitUntil([&] { return !session.Grab().Same(before, rows_); }, 10000)) << "the list did not scroll";
    EXPECT_TRUE(session.Grab().Same(before, {0, rows_.x, rows_.y + 60, rows_.width, 400}, 29));

    // " Go to Source Page" opens only web pages: A5's file address is not
    // opened, A6's page is.
    RowMenu(5 + 5 * 85 - 29 + 40, 5);
    RowMenu(5 + 6 * 85 - 29 + 30, 5);
    ASSERT_TRUE(WaitUntil([&] { return !browser_.Opened().empty(); }, 20000)) << "no page was opened";
    EXPECT_EQ(browser_.Opened(), std::vector<std::string>{"http://www.example.org/watch?v=6"});

    // Back up; the delete area of the first row, confirmed with the
    // delete-source option left ticked: the file and its key go.
    session.Wheel(rows_.x - files_.x + 400, rows_.y - files_.y + 300, -3);
    session.ClickIn(files_, 13 + 860, 30 + 5 + 13);
    const auto tips = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(tips) << "no delete question";
    session.ClickIn(*tips, 246, 185);
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(folder() + "A0.mp4"); }, 10000));
    EXPECT_EQ(DownloadRecord(folder()).PageOf("A0.mp4"), "");
    EXPECT_EQ(DownloadRecord(folder()).PageOf("A6.mp4"), "http://www.example.org/watch?v=6");

    // "Convert to ..." of the (new) first row adds it to the task list.
    session.ClickIn(files_, 13 + 769, 30 + 5 + 43);
    session.ClickIn(files_, files_.width - 18, 12);  // the close box
    ASSERT_TRUE(session.WaitForWindowGone("^Download File$"));
    EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 20000)) << "the file did not become a task";
}

// "Convert to ..." on a file that is already a task says so in a notice;
// only a file that is gone from the folder is offered to leave the list.
TEST_F(DownloadedFilesInput, ConvertToAsksAboutRemovingOnlyAFileThatIsGone)
{
    // Each click a little apart from the last, so that two are no double-click.
    int side = 0;
    const auto convert = [&](int row) {
        session.ClickIn(files_, 13 + 758 + 20 * (side++ % 2), 30 + 5 + row * 85 + 43);
    };
    // A question shows OK left of Cancel, where a notice has nothing.
    const auto asks = [&](const WindowRect& tips) {
        const Rgb c = session.Grab().Pixel(tips.x + 226, tips.y + 185);
        return c.b > c.r + 80;
    };
    convert(0);  // a task now (the window hides the main window's rows)
    convert(0);
    auto tips = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(tips) << "converting it again said nothing";
    ASSERT_TRUE(session.WaitForStill(*tips));
    EXPECT_FALSE(asks(*tips)) << "a file that is there was asked about as missing";
    session.ClickIn(*tips, 270 + 40, 185);
    ASSERT_TRUE(session.WaitForWindowGone("^Tips$"));

    fs::remove(folder() + "A1.mp4");
    convert(1);
    tips = session.WaitForWindow("^Tips$", 20000, 400, 210);
    ASSERT_TRUE(tips) << "a missing file raised no question";
    ASSERT_TRUE(session.WaitForStill(*tips));
    EXPECT_TRUE(asks(*tips));
    session.ClickIn(*tips, 306 + 40, 185);  // Cancel: the row stays
    EXPECT_TRUE(session.WaitForWindowGone("^Tips$"));
    session.ClickIn(files_, files_.width - 18, 12);  // the close box
    ASSERT_TRUE(session.WaitForWindowGone("^Download File$"));
    EXPECT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 20000)) << "the first file is not the one task";
}

// " Preview" plays the downloaded file in the preview window, and
// " Source File Information" shows its facts: both from the row menu.
TEST_F(DownloadedFilesInput, PreviewAndSourceInformationOfADownloadedFile)
{
    RowMenu(5 + 40, 0);
    const auto play = session.WaitForWindow(kPlayerWindow, 30000, 689, 473);
    ASSERT_TRUE(play) << " Preview opened no player window";
    const auto lit = [&] {
        const Rgb c = session.Grab().Pixel(play->x + 344, play->y + 221);
        return c.r + c.g + c.b > 60;
    };
    EXPECT_TRUE(WaitUntil(lit, 30000)) << "the player painted no picture of the file";
    session.ClickIn(*play, play->width - 11, 10);  // its close box
    ASSERT_TRUE(session.WaitForWindowGone(kPlayerWindow));

    RowMenu(5 + 40, 3);
    const auto info = session.WaitForWindow("^INFO$", 20000, 450, 555);
    ASSERT_TRUE(info) << " Source File Information opened no information window";
    session.Key("Escape");
    EXPECT_TRUE(session.WaitForWindowGone("^INFO$"));
}

}  // namespace
}  // namespace orvanta::gui
