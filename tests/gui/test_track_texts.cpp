// The track names of a row as a user reads them: a subtitle track shows its
// language and title with its stream number ("English - Commentary (2)",
// not "English,2"); the drop-down list is wide enough for its longest name;
// the box cuts a long name after a whole word and holds all of it in its
// tooltip. Texts are measured against the same words set in the house font.

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/text_measure.h"

#include <fstream>

namespace orvanta::gui {
namespace {

// Row 0's subtitle box (paint-box x, row-relative y) and its text area.
constexpr Place kSubtitleBox{350, 90};
constexpr Place kAudioBox{200, 90};
constexpr int kSubtitleTextLeft = 10 + 307;
constexpr int kSubtitleTextWidth = 81;

class TrackTextsInput : public MainWindowTest {
protected:
    // The width of text set in the house family, Liberation Sans.
    static int HouseTextWidth(const std::string& text, int pixelSize)
    {
        return FontTextWidth("Liberation Sans", text, pixelSize);
    }
    // Whether the text of area ends in a tall glyph such as ")" (an ellipsis
    // is a row of dots): the rows holding ink in its last columns.
    static bool EndsTall(const Screenshot& shot, const WindowRect& area, int last)
    {
        int rows = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = last - 2; x <= last; ++x) {
                const Rgb c = shot.Pixel(x, y);
                if (c.r + c.g + c.b < 360) {
                    ++rows;
                    break;
                }
            }
        return rows >= 6;
    }
};

TEST_F(TrackTextsInput, TracksReadAsTheProbeNamesThemWholeInTheListCutAtAWordInTheBox)
{
    const std::string subtitles = session.Scratch() + "/lines.srt";
    std::ofstream(subtitles) << "1\n00:00:00,000 --> 00:00:01,000\nHello\n";
    const std::string clip = MakeClip(
        "tracks.mkv", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                       "sine=duration=1", "-i", subtitles, "-map", "0", "-map", "1", "-map", "2", "-c:v", "libx264",
                       "-c:a", "aac", "-c:s", "srt", "-metadata:s:s:0", "language=eng", "-metadata:s:s:0",
                       "title=Commentary", "-shortest"});
    StartOrvanta();
    AddByTyping({clip});
    ASSERT_TRUE(WaitUntil([&] { return RowsShown() == 1; }, 30000));
    const WindowRect& w = session.Main();

    // The subtitle list: "None", the track, "Add subtitle", 20 pixels each,
    // below the box at paint-box (296, row top + 100).
    const Place box = RowPoint(0, kSubtitleBox.x, kSubtitleBox.y);
    session.Click(box.x, box.y);
    const int listTop = w.y + kListAt.y + kFirstRowTop + 100;
    const WindowRect track{0, w.x + kListAt.x + 296, listTop + 20 + 3, 400, 14};
    ASSERT_TRUE(WaitUntil([&] { return InkColumns(session.Grab(), track).first >= 0; }, 20000))
        << "no list dropped down";
    session.Move(500, 30);
    ASSERT_TRUE(session.WaitForStill(track));
    const Screenshot list = session.Grab();
    const auto [first, last] = InkColumns(list, track);
    const int named = HouseTextWidth("English - Commentary (2)", 14);
    EXPECT_NEAR(last - first + 1, named, named / 10) << "the track does not read \"English - Commentary (2)\"";
    EXPECT_TRUE(EndsTall(list, track, last)) << "the name ends in an ellipsis, not in \"(2)\"";
    // The list's right border (its line colour) lies beyond the text.
    int border = -1;
    for (int x = last + 1; x < track.x + track.width && border < 0; ++x) {
        const Rgb c = list.Pixel(x, track.y);
        if (c.r < 200 && c.r > 150)
            border = x;
    }
    EXPECT_GT(border, last) << "the list is narrower than its longest name";
    // Choosing the track closes the list; the box shows it.
    session.Click(track.x - w.x + 20, track.y - w.y + 5);

    // The box: the name cut after "English", the tooltip holding all of it.
    session.Move(500, 30);
    const WindowRect boxText{0, w.x + kListAt.x + kSubtitleTextLeft, w.y + kListAt.y + kFirstRowTop + 83,
                             kSubtitleTextWidth, 14};
    ASSERT_TRUE(session.WaitForStill(boxText));
    const auto [boxFirst, boxLast] = InkColumns(session.Grab(), boxText);
    // "English" and its ellipsis, whose faint dots may not count as ink:
    // not "English - C..." cut inside a word.
    const int shown = boxLast - boxFirst + 1;
    EXPECT_GE(shown, HouseTextWidth("English", 12) - 2) << "the box lost the language";
    EXPECT_LE(shown, HouseTextWidth("English\u2026", 12) + 2) << "the box did not cut the name after \"English\"";
    const size_t windows = session.VisibleWindows().size();
    session.Move(box.x, box.y);
    session.Move(box.x + 2, box.y);
    std::optional<WindowRect> tip;
    EXPECT_TRUE(WaitUntil([&] {
        for (const WindowRect& v : session.VisibleWindows())
            if (v.id != w.id && v.height < 60 && v.width > kSubtitleTextWidth)
                tip = v;
        return tip && session.VisibleWindows().size() > windows;
    }, 20000)) << "no tooltip with the whole name";

    // The audio list is wider than its box for "aac (LC), 44100 Hz, mono (1)".
    session.Move(500, 30);
    const Place audio = RowPoint(0, kAudioBox.x, kAudioBox.y);
    session.Click(audio.x, audio.y);
    const WindowRect audioItem{0, w.x + kListAt.x + 153, listTop + 3, 500, 14};
    ASSERT_TRUE(WaitUntil([&] { return InkColumns(session.Grab(), audioItem).first >= 0; }, 20000));
    session.Move(500, 30);
    ASSERT_TRUE(session.WaitForStill(audioItem));
    const auto [audioFirst, audioLast] = InkColumns(session.Grab(), audioItem);
    EXPECT_GT(audioLast - (w.x + kListAt.x + 153), 138) << "the audio list kept its box's width";
    const int described = HouseTextWidth("aac (LC), 44100 Hz, mono (1)", 14);
    EXPECT_NEAR(audioLast - audioFirst + 1, described, described / 10);
    EXPECT_TRUE(EndsTall(session.Grab(), audioItem, audioLast)) << "the description was cut";
}

}  // namespace
}  // namespace orvanta::gui
