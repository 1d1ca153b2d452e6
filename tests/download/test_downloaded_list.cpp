#include <gtest/gtest.h>

#include <filesystem>

#include "core/source_probe.h"
#include "core/thumbnail.h"
#include "download/downloaded_list.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

TEST(DownloadedList, ScanSkipsIniHiddenFoldersAndListedFilesAndReportsTwelveBadFiles)
{
    test::TempDir dir;
    const std::string folder = dir.path() + "/";
    test::MakeMp4(dir, "good.mp4", 1.0, 160, 120);
    test::WriteFile(folder + "Download.ini", "[Download]\r\n");
    test::WriteFile(folder + "old.ini.bak", "x");
    test::WriteFile(folder + ".orvanta-0123456789ab.part", "x");
    std::filesystem::create_directory(folder + "sub");
    // Still pictures open but are no video: reported. Noise does not open:
    // left out without a word.
    const std::string still = test::ReadFile(test::MakeStill(dir, "bad00.png"));
    for (int i = 1; i < 12; ++i)
        test::WriteFile(folder + "bad" + (i < 10 ? "0" : "") + std::to_string(i) + ".png", still);
    test::WriteFile(folder + "noise.mp4", std::string(3000, 'x'));

    TFFDecoder decoder;
    SourceProbe probe(decoder, Bitmap(kMusicPictureWidth, kMusicPictureHeight));
    TFormat profile;
    std::vector<std::string> probed;
    const ScanProbe prober = ProbeWith(probe, profile);
    const ScanProbe byProber = [&](const std::string& path, std::vector<TaskPtr>& list) {
        probed.push_back(std::filesystem::path(path).filename().string());
        return prober(path, list);
    };
    std::vector<TaskPtr> list;
    const std::vector<std::string> reported = ScanDownloadFolder(folder, list, byProber);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->SourceFile, folder + "good.mp4");
    EXPECT_EQ(probed.size(), 14u);  // 12 still pictures, the noise, the good one
    ASSERT_EQ(reported.size(), 12u);

    const std::string notice = RecognizingNotice(reported);
    EXPECT_EQ(notice.rfind("Recognizing files (12):\r\r", 0), 0u) << notice;
    EXPECT_NE(notice.find("bad08.png\r"), std::string::npos);
    EXPECT_EQ(notice.find("bad09.png"), std::string::npos);
    EXPECT_EQ(notice.substr(notice.size() - 7), "\r......");
    EXPECT_EQ(RecognizingNotice({"a.mp4"}), "Recognizing file: 1\r\ra.mp4\r");
    EXPECT_EQ(RecognizingNotice({}), "");

    // A second scan finds nothing new.
    probed.clear();
    ScanDownloadFolder(folder, list, byProber);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(std::count(probed.begin(), probed.end(), std::string("good.mp4")), 0);
}

TEST(DownloadedList, RowsAreasAndScrollRange)
{
    EXPECT_EQ(DownloadedMaxHeight(6), 571);  // 510: fits
    EXPECT_EQ(DownloadedMaxHeight(7), 600);  // 595 > 570: scrolls
    // Rows are 85 high and the scroll is added first: (90 + 0) / 85 and (5 + 85) / 85 both give
    // row 1.
    EXPECT_EQ(DownloadedRowAt(5, 0), 0);
    EXPECT_EQ(DownloadedRowAt(90, 0), 1);
    EXPECT_EQ(DownloadedRowAt(5, 85), 1);
    struct Case {
        int x, y, scroll;
        DownloadedArea area;
    };
    const Case cases[] = {
        {60, 40, 0, DownloadedArea::Picture},     {860, 15, 0, DownloadedArea::Delete},
        {810, 50, 0, DownloadedArea::OpenFolder}, {770, 50, 0, DownloadedArea::Convert},
        {400, 50, 0, DownloadedArea::None},       {860, 100, 0, DownloadedArea::Delete},
        {860, 15, 85, DownloadedArea::Delete},    {113, 40, 0, DownloadedArea::None},
    };
    // A y of 100 unscrolled and a y of 15 scrolled by 85 both lie 15 below the top of row 1, hence
    // the same Delete area.
    for (const Case& c : cases)
        EXPECT_EQ(DownloadedAreaAt(c.x, c.y, c.scroll), c.area) << c.x << "," << c.y << " at " << c.scroll;
}

}  // namespace
}  // namespace orvanta
