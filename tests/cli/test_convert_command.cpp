/*
 * Runs orvanta-cli as a separate process and checks its exit status, what it prints on stdout and
 * stderr, and the files it leaves. The fixture supplies a program folder, a media folder for
 * generated sources and an output path, and home.Run starts the CLI in that setting. Three tests
 * start it another way: under script for a terminal, under GNU Parallel, and by fork and exec so
 * that a signal can be sent. Lines cuts captured text into rows, and ScreenAfter replays terminal
 * output to get the final picture.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/cli/cli_home.h"

namespace orvanta {
namespace {

using test::CliHome;
using test::TempDir;

// A newline at the end adds no extra entry, but a blank line in between is kept: "a\n\nb\n" gives
// three entries, the second empty. Empty text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// What a terminal shows after text: lines of a screen that never scrolls
// away, with the cursor moves and erases the progress view uses.
std::vector<std::string> ScreenAfter(const std::string& text)
{
    std::vector<std::string> screen(1);
    size_t row = 0, column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Reads an escape sequence of the form ESC [ number letter. For "\x1b[2K" the digits give
        // n = 2 and end stops at the K; without digits n is 0.
        if (c == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            size_t end = i + 2;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            const int n = end > i + 2 ? std::stoi(text.substr(i + 2, end - i - 2)) : 0;
            const char command = end < text.size() ? text[end] : '\0';
            // Cursor up without a number means one row, and the move is capped at the top row so
            // that the unsigned row cannot wrap: from row 2, "\x1b[5A" goes to row 0. J drops the
            // rows below and cuts the current one at the cursor; the inner min keeps that cut from
            // lengthening a short row.
            if (command == 'A')
                row -= std::min(row, static_cast<size_t>(std::max(n, 1)));
            else if (command == 'J')
                screen.resize(row + 1), screen[row].resize(std::min(column, screen[row].size()));
            else if (command == 'K' && n == 2)
                screen[row].clear();
            // Leaves i on the command letter; the loop's own ++i then steps past it.
            i = end;
        } else if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            ++row;
            column = 0;
            // After a cursor move up the next row exists already and keeps its text until it is
            // overwritten. Growing here keeps row a valid index into screen.
            if (screen.size() <= row)
                screen.resize(row + 1);
        } else {
            std::string& line = screen[row];
            // The column can lie past the end of a row that was just cleared; the gap is filled
            // with spaces, as a terminal would show it. Columns count bytes, not characters.
            if (line.size() <= column)
                line.resize(column + 1, ' ');
            line[column++] = c;
        }
    }
    return screen;
}

// The index of the first shipped profile whose name holds part.
std::string ProfileNamed(const CliHome& home, const std::string& part)
{
    // A row of "profiles" starts with the index and a tab, so the text before the first tab is
    // what --profile takes. Without a match the result is empty, which the caller has to check.
    for (const auto& line : Lines(home.Run({"profiles"}).out))
        if (line.find(part) != std::string::npos)
            return line.substr(0, line.find('\t'));
    return "";
}

// GoogleTest builds a new fixture object for each test, so the folders and the chosen profile are
// not shared between tests.
class ConvertCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        mp4 = home.Mp4Profile();
        ASSERT_FALSE(mp4.empty());
        // Names the output folder without creating it; the dry-run test relies on that when it
        // checks that the folder does not exist afterwards.
        out = media.path() + "/out";
    }
    CliHome home;
    TempDir media;
    std::string mp4;
    std::string out;
};

TEST_F(ConvertCommand, BadArgumentsAreErrorsWithStatus2)
{
    const std::string clip = test::MakeMp4(media, "a.mp4", 1.0);
    // Covers an unknown and a non-numeric profile, a section that ends before it starts, times in
    // the wrong form, a zero count, an unknown word and option, and no file at all. Keep the 99999
    // case first: the last check runs cases[0] again for its message.
    const std::vector<std::vector<std::string>> cases = {
        {"convert", "--profile", "99999", clip},
        {"convert", "--profile", "x", clip},
        {"convert", "--trim", "00:00:05,00:00:01", clip},
        {"convert", "--trim", "5,6", clip},
        {"convert", "--parallel", "0", clip},
        {"convert", "--vbr", "best", clip},
        {"convert", "--bogus", clip},
        {"convert"},
    };
    for (const auto& args : cases) {
        const auto r = home.Run(args);
        EXPECT_EQ(r.exitCode, 2) << args[1];
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_NE(home.Run(cases[0]).err.find("there is no profile 99999"), std::string::npos);
}

TEST_F(ConvertCommand, DryRunPrintsWhatTheEngineWouldGet)
{
    const std::string a = test::MakeMp4(media, "a.mp4", 3.0);
    const std::string b = test::MakeMp4(media, "b clip.mp4", 3.0);
    const auto r = home.Run({"convert", "--profile", mp4, "--out", out, "--trim", "00:00:01,00:00:02.5",
                             "--dry-run", a, b});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(r.out);
    // A file takes five lines here: input, input options, output, output options and a blank one,
    // so two files make ten and the second starts at index 5. The section from 1 s to 2.5 s
    // becomes a start of 1 and a length of 2.5 - 1 = 1.5.
    ASSERT_EQ(lines.size(), 10u) << r.out;
    EXPECT_EQ(lines[0], "input: " + a);
    EXPECT_EQ(lines[1], "input options:  -ss 1");
    EXPECT_EQ(lines[2], "output: " + out + "/a_mp4_Output_1.mp4");
    EXPECT_TRUE(lines[3].starts_with("output options: ")) << lines[3];
    EXPECT_NE(lines[3].find(" -t 1.5"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "input: " + b);
    EXPECT_EQ(lines[7], "output: " + out + "/b clip_mp4_Output_2.mp4");
    // File names stay in the file-name fields.
    EXPECT_EQ(lines[8].find("clip"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out + "/a_mp4_Output_1.mp4"));
}

TEST_F(ConvertCommand, TheProfileDecidesNormAndAudioEncoder)
{
    const std::string clip = test::MakeMp4(media, "a.mp4", 1.0);
    const std::string palVcd = ProfileNamed(home, "Video CD MPEG-1, PAL");
    const std::string palDvd = ProfileNamed(home, "DVD-Video MPEG-2, PAL");
    const std::string prores = ProfileNamed(home, "(ProRes/PCM)");
    // Fails when one or more of the three names is not found, before an empty index could be
    // passed as a profile.
    ASSERT_FALSE(palVcd.empty() || palDvd.empty() || prores.empty());
    // present must occur in the output options and absent must not. The second row uses the PAL
    // profile with --norm ntsc, so it shows that the option overrides the profile's norm.
    struct Case {
        std::vector<std::string> extra;
        std::string present, absent;
    };
    const Case cases[] = {
        {{"--profile", palDvd}, "-target pal-dvd", "ntsc"},
        {{"--profile", palDvd, "--norm", "ntsc"}, "-target ntsc-dvd", "pal"},
        {{"--profile", prores}, "-c:a pcm_s16le", "-c:a aac"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"convert", "--dry-run", "--out", out};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        args.push_back(clip);
        const auto r = home.Run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto lines = Lines(r.out);
        // Guards the access to lines[3], the output options of the single source.
        ASSERT_GE(lines.size(), 4u) << r.out;
        EXPECT_NE(lines[3].find(c.present), std::string::npos) << lines[3];
        EXPECT_EQ(lines[3].find(c.absent), std::string::npos) << lines[3];
    }

    // A real PAL VCD: the picture and rate of the norm, the name too.
    const auto r = home.Run({"convert", "--profile", palVcd, "--out", out, clip});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(r.out);
    // Without --dry-run, stdout holds just the path of the written file, which is then probed.
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_TRUE(lines[0].ends_with("_pal_vcd.mpg")) << lines[0];
    const auto probed = test::Ffprobe(lines[0]);
    ASSERT_TRUE(probed.ok && probed.first("video")) << lines[0];
    EXPECT_EQ(probed.first("video")->width, 352);
    EXPECT_EQ(probed.first("video")->height, 288);
    EXPECT_EQ(probed.first("video")->frameRate, "25/1");
}

TEST_F(ConvertCommand, ASectionPastTheEndIsRefused)
{
    // The section from 5 s to 9 s is well formed, but the clip lasts 2 s. So the refusal depends
    // on the source's length, unlike the reversed section in the bad-argument cases.
    const std::string clip = test::MakeMp4(media, "short.mp4", 2.0);
    for (bool dryRun : {false, true}) {
        std::vector<std::string> args{"convert", "--profile", mp4, "--out", out, "--trim", "00:00:05,00:00:09", clip};
        // Goes in right after "convert", which has to stay the first argument.
        if (dryRun)
            args.insert(args.begin() + 1, "--dry-run");
        const auto r = home.Run(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("starts at 00:00:05, at or after the end of the source"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(clip), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        // The existence test must come first, because is_empty throws for a path that does not
        // exist. Either a missing folder or an empty one is accepted.
        EXPECT_TRUE(!std::filesystem::exists(out) || std::filesystem::is_empty(out));
    }
}

TEST_F(ConvertCommand, ADryRunChangesNothingAndExitsAsARunWould)
{
    const std::string good = test::MakeMp4(media, "good.mp4", 1.0);
    const std::string noise = test::MakeRandomBytes(media);
    // One readable and one unreadable source: the good one is still described on stdout, while the
    // bad one turns the exit status into 1.
    const auto r = home.Run({"convert", "--profile", mp4, "--out", out, "--dry-run", good, noise});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Failed to import files."), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("input: " + good), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(ConvertCommand, AFailedTaskSaysWhyAndNotCancelled)
{
    // The output name outgrows what the file system allows for one name.
    const std::string clip = test::MakeMp4(media, std::string(240, 'n') + ".mp4", 1.0);
    // The source name has 244 bytes and fits the usual limit of 255. The output drops ".mp4" and
    // adds "_mp4_Output_1.mp4", 17 bytes, to the 240, which makes 257.
    const auto r = home.Run({"convert", "--profile", mp4, "--out", out, clip});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const size_t notice = r.err.find(" can not be convert, click 'Ok' button continue.\n");
    ASSERT_NE(notice, std::string::npos) << r.err;
    // The reason follows on a line of its own.
    const size_t reasonStart = r.err.find('\n', notice) + 1;
    const std::string reason = r.err.substr(reasonStart, r.err.find('\n', reasonStart) - reasonStart);
    EXPECT_FALSE(reason.empty() || reason.starts_with("Not converted")) << r.err;
    // Leaving out the first letter catches both "Cancel" and "cancel".
    EXPECT_EQ(r.err.find("ancel"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Please select at least ONE task!"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Not converted:"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(out));
}

TEST_F(ConvertCommand, ConvertsGoodFilesAndReportsTheBadOnes)
{
    const std::string good = test::MakeMp4(media, "good.mp4", 1.0);
    const std::string still = test::MakeStill(media);
    const std::string noise = test::MakeRandomBytes(media);
    const std::string missing = media.file("missing.mp4");
    // Besides the good clip, given twice, the list has a still picture, random bytes, a path that
    // does not exist and a folder. A single output is expected from it.
    const auto r = home.Run({"convert", "--profile", mp4, "--out", out, good, still, noise, missing, good,
                             media.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Failed to import files."), std::string::npos) << r.err;
    for (const auto& name : {still, noise, missing, media.path()})
        EXPECT_NE(r.err.find(name), std::string::npos) << name;
    // The reasons in our words, each once; FFmpeg's own log stays out.
    EXPECT_NE(r.err.find(missing + "\n    " + missing + ": No such file or directory\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("moov atom"), std::string::npos) << r.err;
    // FFmpeg's log lines carry a component name and its address in this form, so the text would
    // show that raw log got through.
    EXPECT_EQ(r.err.find(" @ 0x"), std::string::npos) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;  // the duplicate is skipped silently
    const auto probed = test::Ffprobe(lines[0]);
    ASSERT_TRUE(probed.ok) << lines[0];
    EXPECT_NE(probed.formatName.find("mp4"), std::string::npos);
    EXPECT_NEAR(probed.duration, 1.0, 0.1);
}

TEST_F(ConvertCommand, ConvertsABatchInParallelAndPrintsEachFinishedRowOnce)
{
    std::vector<std::string> args{"convert", "--profile", mp4, "--out", out, "--parallel", "2"};
    const std::vector<std::string> names{"clip1.mp4", "clip2.mp4", "clip3.mp4"};
    for (const auto& name : names)
        args.push_back(test::MakeMp4(media, name, 1.0));
    const auto r = home.Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& path : lines)
        EXPECT_TRUE(test::Ffprobe(path).ok) << path;
    for (const auto& name : names) {
        // Rows are looked up by name, not by position, since parallel tasks may finish in another
        // order. The second search starts one past the first hit, so a repeated row is found; if
        // there was no first hit, npos + 1 wraps to 0 and the search covers the whole text.
        const std::string done = "100% [########################] " + name + "  Done\n";
        const size_t first = r.err.find(done);
        EXPECT_NE(first, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(done, first + 1), std::string::npos) << r.err;
    }
}

TEST_F(ConvertCommand, OnATerminalEachFinishedRowStaysOnce)
{
    // script passes this string to a shell, which splits it at spaces, so the paths and clip names
    // in it must not contain any.
    std::string command = CliHome::Cli() + " convert --profile " + mp4 + " --out " + out + " --parallel 2";
    for (const char* name : {"clip1.mp4", "clip2.mp4", "clip3.mp4"})
        command += " " + test::MakeMp4(media, name, 1.0);
    // script gives the CLI a terminal for stdout and stderr alike.
    const auto r = test::RunProgram({"/usr/bin/script", "-qec", command, "/dev/null"}, {home.Home()});
    // The -e option makes script return the command's own exit status; without it this check would
    // not see a failed conversion.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The raw stream may hold a row several times because the progress view redraws it, so the
    // count is made on the final screen.
    const auto screen = ScreenAfter(r.out);
    for (const char* name : {"clip1.mp4", "clip2.mp4", "clip3.mp4"}) {
        const std::string done = std::string("] ") + name + "  Done";
        EXPECT_EQ(std::count_if(screen.begin(), screen.end(),
                                [&](const std::string& line) { return line.find(done) != std::string::npos; }),
                  1)
            << r.out;
        // Finds the row with the printed output path. An output is named like
        // clip1_mp4_Output_1.mp4, which does not contain "clip1.mp4", so the search uses the first
        // five letters, "clip1".
        const std::string path = std::string("_Output_");
        EXPECT_EQ(std::count_if(screen.begin(), screen.end(),
                                [&](const std::string& line) {
                                    return line.find(std::string(name).substr(0, 5)) != std::string::npos &&
                                           line.find(path) != std::string::npos;
                                }),
                  1)
            << r.out;
    }
}

TEST_F(ConvertCommand, EveryCommandHasHelp)
{
    // The case with -h after another option and without a source shows that help wins over the
    // missing-file error.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"convert", "--help"}, {"probe", "--help"}, {"profiles", "--help"}, {"convert", "--profile", "1", "-h"},
             {"--help"}}) {
        const auto r = home.Run(args);
        EXPECT_EQ(r.exitCode, 0) << args[0] << r.err;
        EXPECT_TRUE(r.out.starts_with("usage: orvanta-cli ")) << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    // The help has to name the status that the interrupt test below expects.
    EXPECT_NE(home.Run({"convert", "--help"}).out.find("130 cancelled"), std::string::npos);
}

TEST_F(ConvertCommand, JsonEventsOneALine)
{
    const std::string good = test::MakeMp4(media, "good.mp4", 1.0);
    const std::string noise = test::MakeRandomBytes(media);
    const auto r = home.Run({"convert", "--json", "--profile", mp4, "--out", out, good, noise});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 3u) << r.out;
    for (const auto& line : lines)
        EXPECT_TRUE(line.starts_with("{\"event\":\"") && line.ends_with("}")) << line;
    // The first event must be the queued one, and task numbers start at 0.
    EXPECT_TRUE(lines.front().starts_with("{\"event\":\"queued\",\"task\":0,\"source\":\"" + good + "\",\"output\":\""))
        << lines.front();
    EXPECT_NE(r.out.find("{\"event\":\"progress\",\"task\":0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"percent\":"), std::string::npos);
    EXPECT_NE(r.out.find("\"remaining_seconds\":"), std::string::npos);
    const std::string doneStart = "{\"event\":\"done\",\"task\":0,\"source\":\"" + good + "\",\"output\":\"";
    const size_t done = r.out.find(doneStart);
    ASSERT_NE(done, std::string::npos) << r.out;
    // The path runs from the end of the fixed start to the next quote. This works as long as the
    // path holds no quote that JSON would escape.
    const size_t pathStart = done + doneStart.size();
    const std::string output = r.out.substr(pathStart, r.out.find('"', pathStart) - pathStart);
    EXPECT_TRUE(test::Ffprobe(output).ok) << output;
    // The random bytes fail at import, so they count under import_failed and not under failed, yet
    // they still make the exit code 1.
    EXPECT_EQ(lines.back(),
              "{\"event\":\"ended\",\"converted\":1,\"failed\":0,\"import_failed\":1,\"cancelled\":false,"
              "\"exit_code\":1}");
}

TEST_F(ConvertCommand, AFailedTaskIsAJsonEventWithItsReason)
{
    // Uses the same overlong output name as the plain-text failure test to make the task fail
    // after it was queued.
    const std::string clip = test::MakeMp4(media, std::string(240, 'n') + ".mp4", 1.0);
    const auto r = home.Run({"convert", "--json", "--profile", mp4, "--out", out, clip});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.out.find("{\"event\":\"failed\",\"task\":0,\"source\":\"" + clip + "\",\"reason\":\""),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("\"reason\":\"\""), std::string::npos) << r.out;  // never an empty reason
    EXPECT_NE(r.out.find("\"failed\":1,"), std::string::npos) << r.out;
}

TEST_F(ConvertCommand, GnuParallelRunsOneConvertPerFile)
{
    // A missing tool fails the test instead of skipping it, so the gap is noticed.
    if (!test::FileExists("/usr/bin/parallel"))
        GTEST_FAIL() << "GNU Parallel is missing: scripts/install-deps.sh installs it";
    std::vector<std::string> clips;
    for (const char* name : {"p1.mp4", "p2.mp4", "p3.mp4", "p4.mp4"})
        clips.push_back(test::MakeMp4(media, name, 1.0));
    // Two local "hosts", as a farm would list ssh hosts.
    std::vector<std::string> argv{"/usr/bin/parallel", "--will-cite", "--sshlogin", ":", "--sshlogin", ":", "-j1",
                                  CliHome::Cli(), "convert", "--profile", mp4, "--out", out, "{}", ":::"};
    // The clips follow ":::", and GNU Parallel puts them one at a time in place of "{}", starting
    // the CLI once for each.
    argv.insert(argv.end(), clips.begin(), clips.end());
    const auto r = test::RunProgram(argv, {home.Home()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), clips.size()) << r.out;
    for (const auto& path : lines) {
        const auto probed = test::Ffprobe(path);
        ASSERT_TRUE(probed.ok) << path;
        ASSERT_NE(probed.first("video"), nullptr) << path;
        EXPECT_NEAR(probed.duration, 1.0, 0.1) << path;
    }
}

TEST_F(ConvertCommand, InterruptCancelsAndLeavesNoHalfFile)
{
    // Held by the read gate: reads of the source stop at its middle while
    // the gate file exists, so the run cannot end before the interrupt,
    // whatever the machine's speed. The head (moov first) is free, so
    // probing goes through.
    const std::string clip = media.file("gated_clip.mp4");
    ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=12", "-f", "lavfi", "-i",
                              "sine=frequency=440:duration=12", "-c:v", "libx264", "-preset", "ultrafast", "-qp", "10",
                              "-c:a", "aac", "-shortest", "-movflags", "+faststart", clip}));
    const std::string gateFile = media.file("gate");
    test::WriteFile(gateFile, "held\n");
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Built before the fork and kept until the exec, because putenv stores the pointer and does
    // not copy the string. Existing ASAN_OPTIONS stay in front and the extra setting is appended.
    const std::vector<std::string> env = {
        home.Home(),
        "LD_PRELOAD=" ORVANTA_READ_GATE_LIBRARY,
        "ORVANTA_GATE_MARKER=gated_",
        "ORVANTA_GATE_FREE_BYTES=50%",
        "ORVANTA_GATE_FILE=" + gateFile,
        // The gate comes before the sanitizer runtime in the load order.
        std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":verify_asan_link_order=0",
    };
    const std::string cli = CliHome::Cli();
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Sends the child's stderr into the pipe. Both original descriptors are then closed, so
        // that stderr is the child's one remaining write end.
        dup2(errPipe[1], STDERR_FILENO);
        close(errPipe[0]);
        close(errPipe[1]);
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        execl(cli.c_str(), cli.c_str(), "convert", "--profile", mp4.c_str(), "--out", out.c_str(), clip.c_str(),
              static_cast<char*>(nullptr));
        // Reached when execl fails. _exit ends the child at once, without running the test
        // program's exit handlers a second time.
        _exit(127);
    }
    // The parent must give up its write end, or read would not report the end of the stream after
    // the child exits and the loop would hang.
    close(errPipe[1]);
    std::string err;
    bool interrupted = false;
    bool released = false;
    char chunk[1024];
    ssize_t n;
    while ((n = read(errPipe[0], chunk, sizeof chunk)) > 0) {
        err.append(chunk, static_cast<size_t>(n));
        // Searches the text gathered so far, not the last chunk, since a read may split the
        // progress bar's "% [" in two. The flag makes sure that the interrupt is sent once.
        if (!interrupted && err.find("% [") != std::string::npos) {
            kill(pid, SIGINT);
            interrupted = true;
        }
        // The stop has been asked of the engine: let the held read return.
        if (!released && err.find("Cancelling...") != std::string::npos) {
            std::filesystem::remove(gateFile);
            released = true;
        }
    }
    close(errPipe[0]);
    // Covers a run that ended without printing "Cancelling..."; removing a file that is already
    // gone is no error.
    std::filesystem::remove(gateFile);
    int status = 0;
    // Collects the child before the next ASSERT, which could leave the test early and keep a
    // zombie process.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(interrupted) << err;
    EXPECT_TRUE(released) << err;
    // The CLI has to handle SIGINT and exit by itself. If the signal killed it, WIFEXITED would be
    // false and there would be no exit status 130 to read.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130) << err;
    EXPECT_NE(err.find("Not converted:"), std::string::npos) << err;
    EXPECT_NE(err.find(clip), std::string::npos);
    // The folder must exist, since is_empty throws otherwise, but the partly written output must
    // be gone.
    EXPECT_TRUE(std::filesystem::is_empty(out));
}

}  // namespace
}  // namespace orvanta
