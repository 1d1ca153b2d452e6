// Chapters through the engine: kept with their titles in the containers
// that hold them, cut and moved by a section, concatenated by a join.
// Checked with the ffprobe program.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/test_encoder_support.h"
#include "tests/support/media_tools.h"

namespace orvanta::test {
namespace {

struct Chapter {
    double start = 0;
    double end = 0;
    std::string title;
};

std::vector<Chapter> ChaptersOf(const std::string& file)
{
    const ProgramResult r = RunProgram({"ffprobe", "-v", "error", "-show_entries",
                                        "chapter=start_time,end_time:chapter_tags=title", "-of", "default=nw=1", file});
    std::vector<Chapter> chapters;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("start_time=", 0) == 0) {
            chapters.emplace_back();
            chapters.back().start = std::stod(line.substr(11));
        } else if (line.rfind("end_time=", 0) == 0 && !chapters.empty()) {
            chapters.back().end = std::stod(line.substr(9));
        } else if (line.rfind("TAG:title=", 0) == 0 && !chapters.empty()) {
            chapters.back().title = line.substr(10);
        }
    }
    return chapters;
}

// The first timestamp of a file, as ffprobe gives it (seconds).
double StartTime(const std::string& file)
{
    const ProgramResult r = RunProgram(
        {"ffprobe", "-v", "error", "-show_entries", "format=start_time", "-of", "default=nw=1:nk=1", file});
    return r.out.empty() ? 0 : std::stod(r.out);
}

void ExpectChapters(const std::vector<Chapter>& got, const std::vector<Chapter>& wanted, const std::string& what)
{
    ASSERT_EQ(got.size(), wanted.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].title, wanted[i].title) << what << " chapter " << i;
        EXPECT_NEAR(got[i].start, wanted[i].start, 0.03) << what << " chapter " << i;
        EXPECT_NEAR(got[i].end, wanted[i].end, 0.03) << what << " chapter " << i;
    }
}

const char* const kBeach = "Strand \xc2\xb7 Caf\xc3\xa9";  // UTF-8, as Matroska stores titles

class Chapters : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TempDir;
        const std::string meta = dir_->file("meta.txt");
        WriteFile(meta, std::string(";FFMETADATA1\ntitle=Holiday\n\n"
                                    "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\ntitle=Intro\n\n"
                                    "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=4000\ntitle=") +
                             kBeach + "\n");
        // An odd-sized 4 s picture with sound, its chapters from the metadata file.
        source_ = new std::string(dir_->file("holiday.mkv"));
        EXPECT_TRUE(Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=322x182:r=25", "-f", "lavfi", "-i", "sine=r=44100",
                            "-i", meta, "-map", "0:v", "-map", "1:a", "-map_metadata", "2", "-t", "4", "-c:v",
                            "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", *source_}));
    }
    static void TearDownTestSuite()
    {
        delete source_;
        delete dir_;
    }
    std::string out(const std::string& name) const { return work_.file(name); }

    static inline TempDir* dir_ = nullptr;
    static inline std::string* source_ = nullptr;
    TempDir work_;
};

TEST_F(Chapters, KeptWithTheirTitlesInEveryContainerThatHoldsThem)
{
    ExpectChapters(ChaptersOf(*source_), {{0, 1.5, "Intro"}, {1.5, 4, kBeach}}, "the fixture");
    for (const char* ext : {".mkv", ".mp4", ".mov", ".m4v"}) {
        EngineRun run;
        const std::string file = out(std::string("copy") + ext);
        run.convert(*source_, "", file, " -c:v copy -c:a copy");
        ExpectChapters(ChaptersOf(file), {{0, 1.5, "Intro"}, {1.5, 4, kBeach}}, ext);
    }
    // Encoded rather than copied, the same.
    EngineRun run;
    const std::string file = out("encoded.mkv");
    run.convert(*source_, "", file, " -c:v libx264 -c:a ac3 -vf \"scale=160:90\"");
    ExpectChapters(ChaptersOf(file), {{0, 1.5, "Intro"}, {1.5, 4, kBeach}}, "encoded");
}

TEST_F(Chapters, ASectionCutsAndMovesThem)
{
    const struct {
        const char* what;
        const char* input;
        const char* output;
        std::vector<Chapter> wanted;
    } cases[] = {
        // Both cut at the section's edges.
        {"across both chapters", " -ss 1", " -t 2", {{0, 0.5, "Intro"}, {0.5, 2, kBeach}}},
        // The first one lies wholly before the start.
        {"inside the second chapter", " -ss 2", " -t 1.5", {{0, 1.5, kBeach}}},
        // The second one lies wholly after the end.
        {"inside the first chapter", "", " -t 1", {{0, 1, "Intro"}}},
    };
    for (const auto& c : cases) {
        EngineRun run;
        const std::string file = out(std::string(c.what) + ".mkv");
        run.convert(*source_, c.input, file, std::string(" -c:v libx264 -c:a ac3") + c.output);
        ExpectChapters(ChaptersOf(file), c.wanted, c.what);
    }
}

TEST_F(Chapters, AJoinConcatenatesEachInputsChapters)
{
    for (const char* ext : {".mkv", ".mp4"}) {
        // The parts as a merge makes them: converted by the engine, then joined.
        std::vector<std::string> parts;
        for (const char* name : {"part1", "part2"}) {
            EngineRun convert;
            parts.push_back(out(std::string(name) + ext));
            convert.convert(*source_, "", parts.back(), " -c:v libx264 -c:a aac -astrict experimental");
        }
        // Each part's time line starts where the one before ended: its
        // first timestamp (AAC's priming puts it before 0 in MP4) at the
        // end of what is joined so far.
        const double shift1 = -StartTime(parts[0]);
        const double shift2 = Ffprobe(parts[0]).duration - StartTime(parts[1]);
        EngineRun run;
        TOutputOptions record;
        record.Join = true;
        const std::string joined = out(std::string("Merge Item 1") + ext);
        const int index = run.add(parts[0], "", joined, " -c:v copy -c:a copy", record);
        ASSERT_EQ(run.engine.AddInput(index, parts[1], TInputOptions{}), 1) << run.engine.LastError();
        ASSERT_TRUE(run.run());
        ASSERT_TRUE(run.endOf(index).Finished) << ext << ": " << run.endOf(index).FailMessage;
        // MP4's chapter track has no gaps: a chapter lasts until the next.
        const double firstEnd = std::string(ext) == ".mp4" ? shift2 : shift1 + 4;
        ExpectChapters(ChaptersOf(joined),
                       {{shift1, shift1 + 1.5, "Intro"},
                        {shift1 + 1.5, firstEnd, kBeach},
                        {shift2, shift2 + 1.5, "Intro"},
                        {shift2 + 1.5, shift2 + 4, kBeach}},
                       ext);
    }
}

}  // namespace
}  // namespace orvanta::test
