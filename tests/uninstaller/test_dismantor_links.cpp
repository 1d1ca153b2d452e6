// dismantor is a program of its own: it runs without the converter's
// media, sound and network libraries.

#include <gtest/gtest.h>

#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

TEST(Dismantor, NeedsNoneOfTheConvertersLibraries)
{
    const test::ProgramResult linked = test::RunProgram({"/usr/bin/ldd", ORVANTA_PROGRAM_DIR "/dismantor"});
    ASSERT_EQ(linked.exitCode, 0) << linked.output;
    EXPECT_NE(linked.out.find("libQt6Widgets"), std::string::npos) << linked.out;
    for (const char* library : {"libavformat", "libavcodec", "libavfilter", "libswscale", "libSDL2", "libcurl",
                                "libQt6Network", "libQt6Svg"})
        EXPECT_EQ(linked.out.find(library), std::string::npos) << library << " in\n" << linked.out;
}

}  // namespace
}  // namespace orvanta
