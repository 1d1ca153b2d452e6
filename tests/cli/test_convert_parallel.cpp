// How many tasks a command-line batch converts at once, as its JSON
// "queued" events say: --parallel as given, else the Options window's
// count, else ("Auto") the count that fills the machine.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "conversion/filling_count.h"
#include "platform/program_folder.h"
#include "tests/cli/cli_home.h"

namespace orvanta {
namespace {

using test::CliHome;

// The "parallel" values of the queued events in out, one a task.
std::vector<int> QueuedParallel(const std::string& out)
{
    std::vector<int> values;
    const std::string key = "\"parallel\":";
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(key);
        if (line.starts_with("{\"event\":\"queued\"") && at != std::string::npos)
            values.push_back(std::stoi(line.substr(at + key.size())));
    }
    return values;
}

TEST(ConvertParallel, TheQueuedEventsSayHowManyRunAtOnce)
{
    test::TempDir media;
    // MPEG-4 Part 2 pictures, which the MP4 profile encodes (H.264 ones it
    // would copy, asking for no threads).
    std::vector<std::string> clips;
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
        clips.push_back(media.file(name));
        ASSERT_TRUE(test::Ffmpeg({"-f", "lavfi", "-i", "testsrc=size=174x98:rate=25:duration=0.5", "-f", "lavfi",
                                  "-i", "sine=frequency=440:duration=0.5", "-c:v", "mpeg4", "-c:a", "aac", "-shortest",
                                  clips.back()}));
    }
    const int processors = ProcessorCount();
    struct Case {
        const char* name;
        const char* ext;
        std::vector<std::string> options;
        const char* settings;  // Se001.ini, empty for none
        int parallel;
    } cases[] = {
        // Three H.264 tasks each asking for every core: the Options window's
        // rule would run two; a count given by name is kept.
        {"given", ".mp4", {"--parallel", "3"}, "", 3},
        {"options window", ".mp4", {}, "[Setup]\r\nBatchCount=1\r\n", 1},
        {"auto, pictures", ".mp4", {}, "", std::min(3, FillingTaskCount(true, processors))},
        {"auto, sound", ".mp3", {}, "", std::min(3, FillingTaskCount(false, processors))},
    };
    for (const Case& c : cases) {
        CliHome home;
        if (*c.settings)
            test::WriteFile(home.dir.file("Se001.ini"), c.settings);
        const std::string profile = home.ProfileWithExt(c.ext);
        ASSERT_FALSE(profile.empty()) << c.ext;
        std::vector<std::string> args{"convert", "--json", "--profile", profile, "--out", home.dir.path()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), clips.begin(), clips.end());
        const auto r = home.Run(args);
        EXPECT_EQ(r.exitCode, 0) << c.name << r.err;
        EXPECT_EQ(QueuedParallel(r.out), std::vector<int>(3, c.parallel)) << c.name << "\n" << r.out;
    }
}

}  // namespace
}  // namespace orvanta
