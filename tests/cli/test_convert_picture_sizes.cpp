// "convert" with every video hook on pictures of the widths that once
// corrupted the heap (8, 10 or 12 modulo 16 among them), one pixel column
// pairs up to a portrait phone frame: every file converts whole, checked
// with ffprobe, and no temporary file is left beside the outputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_home.h"

namespace orvanta {
namespace {

// Encodes short clips of seven sizes with ffmpeg, then converts the whole set in one batch per
// combination of subtitle, effect and edit. The fixture's SetUp fills the source list that the
// test passes to each run and later walks again to pair each source with its output. A run passes
// when the program exits with 0, the output folder holds as many entries as there are sources, and
// each output has the full frame count. Width and height are compared only for edits that leave
// the picture size alone.
struct Source {
    int width;
    int height;
    std::string file;
};

constexpr int kFrames = 10;  // 0.4 s at 25 fps

class ConvertPictureSizes : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto [w, h] : std::vector<std::pair<int, int>>{
                 {2, 2}, {10, 6}, {24, 14}, {426, 240}, {440, 480}, {636, 358}, {1080, 1920}}) {
            // The name carries the width alone, so the widths in the list must stay distinct, or a
            // later clip would take an earlier one's name.
            const std::string file = media.file("w" + std::to_string(w) + ".mkv");
            ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i",
                                      "testsrc2=size=" + std::to_string(w) + "x" + std::to_string(h) + ":rate=25",
                                      "-frames:v", std::to_string(kFrames), "-pix_fmt", "yuv420p", "-c:v", "libx264",
                                      "-preset", "ultrafast", file}));
            sources.push_back({w, h, file});
        }
        subtitle = media.file("lines.srt");
        // The entry lasts from 0 to 5 s while a clip lasts 0.4 s, so text is due on every frame.
        test::WriteFile(subtitle, "1\n00:00:00,000 --> 00:00:05,000\nA line longer than the smallest pictures are wide\n"
                                  "and a second one\n\n");
    }

    test::CliHome home;
    test::TempDir media;
    std::vector<Source> sources;
    std::string subtitle;
};

TEST_F(ConvertPictureSizes, EveryHookConvertsEveryWidthWhole)
{
    // Each run draws the subtitle, one effect and one of the edits, so every
    // hook meets every width in eleven runs.
    struct Edit {
        std::vector<std::string> args;
        bool keepsSize;
    };
    const Edit edits[] = {{{}, true},
                          {{"--hflip"}, true},
                          {{"--vflip"}, true},
                          {{"--rotate", "90"}, false},
                          {{"--crop", "0,0,2,2"}, false}};
    struct Hook {
        std::string name;
        std::vector<std::string> args;
        bool keepsSize;
    };
    std::vector<Hook> hooks;
    for (const std::string effect : {"highlight", "darken", "grayscale", "bright", "pencil", "blur", "sharpen",
                                     "emboss", "noise", "mosaic", "oldfilm"}) {
        // The number of hooks built so far picks the edit, so the five edits repeat in turn:
        // highlight (0) gets none, bright (3) the rotation, blur (5) none again, and oldfilm (10)
        // none.
        const Edit& edit = edits[hooks.size() % std::size(edits)];
        Hook hook{effect, {"--subtitle", subtitle, "--effect", effect}, edit.keepsSize};
        hook.args.insert(hook.args.end(), edit.args.begin(), edit.args.end());
        for (const std::string& arg : edit.args)
            hook.name += " " + arg;
        hooks.push_back(hook);
    }
    // The home folder starts without this clip, and the oldfilm run needs it there to succeed.
    std::filesystem::create_directories(home.dir.file("data"));
    std::filesystem::copy_file(std::string(ORVANTA_PROGRAM_DIR) + "/data/oldfilm.dat", home.dir.file("data/oldfilm.dat"));

    for (const Hook& hook : hooks) {
        SCOPED_TRACE(hook.name);
        // The loop must bind by reference, since the index comes from the element's address. A
        // folder for each run keeps earlier outputs out of the entry count.
        const std::string out = media.file("out-" + std::to_string(&hook - hooks.data()));
        std::vector<std::string> args{"convert", "--profile", "0", "--parallel", "4", "--out", out};
        args.insert(args.end(), hook.args.begin(), hook.args.end());
        for (const Source& s : sources)
            args.push_back(s.file);
        const test::ProgramResult r = home.Run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;

        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(out))
            written.push_back(entry.path().filename().string());
        EXPECT_EQ(written.size(), sources.size()) << "only the outputs, no temporary file";
        for (const Source& s : sources) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
            // Including the extension keeps the prefixes apart: "w10_mkv_Output_" does not match
            // the output of w1080.mkv.
            const std::string name = std::filesystem::path(s.file).stem().string() + "_mkv_Output_";
            std::string output;
            for (const std::string& file : written)
                if (file.rfind(name, 0) == 0)
                    output = out + "/" + file;
            ASSERT_FALSE(output.empty());
            const test::ProbedFile probed = test::Ffprobe(output, true);
            const test::ProbedStream* video = probed.first("video");
            ASSERT_NE(video, nullptr);
            EXPECT_EQ(video->frames, kFrames);
            if (hook.keepsSize) {
                EXPECT_EQ(video->width, s.width);
                EXPECT_EQ(video->height, s.height);
            }
        }
    }
}

}  // namespace
}  // namespace orvanta
