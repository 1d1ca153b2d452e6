// The LeakSanitizer suppressions of tests/lsan.supp hide what a library
// leaks on its own and nothing else: under AddressSanitizer an H.265
// conversion fails on libx265's leak without them and passes with them.
// Only meaningful in the sanitizer build; skipped elsewhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/profile_catalog.h"
#include "tests/cli/cli_home.h"
#include "tests/support/media_tools.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORVANTA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANTA_ASAN 1
#endif
#endif

namespace orvanta {
namespace {

#ifdef ORVANTA_ASAN
// The first shipped profile that encodes with libx265; -1 when none does.
int HevcProfile()
{
    ProfileCatalog catalog;
    if (!catalog.LoadCatalog(std::string(ORVANTA_PROGRAM_DIR) + "/"))
        return -1;
    for (int i = 0; i <= catalog.LastBuiltIn(); ++i)
        if (catalog.At(i).VideoEncoder == "libx265")
            return i;
    return -1;
}
#endif

TEST(LeakSuppressions, AnH265ConversionLeaksOnlyInsideLibx265)
{
#ifndef ORVANTA_ASAN
    GTEST_SKIP() << "needs the AddressSanitizer build";
#else
    const int hevcProfile = HevcProfile();
    ASSERT_GE(hevcProfile, 0) << "no H.265 profile ships";
    test::CliHome home;
    const std::string source = test::MakeMp4(home.dir, "clip.mp4", 0.4, 160, 120);
    const std::string suppressions = std::string(ORVANTA_SOURCE_DIR) + "/tests/lsan.supp";
    auto convert = [&](const std::string& lsanOptions, const std::string& out) {
        std::filesystem::create_directory(out);
        return test::RunProgram({test::CliHome::Cli(), "convert", "--profile", std::to_string(hevcProfile), "--out",
                                 out, source},
                                {home.Home(), "LSAN_OPTIONS=" + lsanOptions,
                                 "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1"});
    };

    const test::ProgramResult with = convert("suppressions=" + suppressions, home.dir.file("with"));
    EXPECT_EQ(with.exitCode, 0) << with.output;
    const test::ProgramResult without = convert("print_suppressions=0", home.dir.file("without"));
    EXPECT_NE(without.exitCode, 0);
    EXPECT_NE(without.output.find("libx265"), std::string::npos) << without.output;

    // Both runs made the same real output; only the leak report differs.
    for (const char* folder : {"with", "without"}) {
        SCOPED_TRACE(folder);
        int outputs = 0;
        for (const auto& entry : std::filesystem::directory_iterator(home.dir.file(folder))) {
            const test::ProbedFile probed = test::Ffprobe(entry.path().string());
            ASSERT_TRUE(probed.ok);
            ASSERT_NE(probed.first("video"), nullptr);
            EXPECT_EQ(probed.first("video")->codecName, "hevc");
            ++outputs;
        }
        EXPECT_EQ(outputs, 1);
    }
#endif
}

}  // namespace
}  // namespace orvanta
