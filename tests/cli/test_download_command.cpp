// orvanta-cli download as root: the hidden browser's engine would end the
// process at its start, so the command refuses first, with the reason.

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/cli/cli_home.h"
#include "tests/support/analysis_site.h"

namespace orvanta::test {
namespace {

TEST(DownloadCommand, AsRootWithTheSandboxOnItRefusesBeforeTheBrowserStarts)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    RouteServer server;
    const AnalysisSite site = ServeAnalysisSite(server, "video", "other", "picture");
    CliHome home;
    // The analysis pages in their scrambled form, with no offset at all.
    WriteFile(home.dir.file("Se001.ini"), "[Download]\nAnalysisOffset=0\nAnalysisPage2=" +
                                              site.page2.substr(std::string("http://").size()) + "\n");
    // Whatever the tests' own environment turns off, the command runs with
    // the sandbox on.
    const ProgramResult result =
        RunProgram({"/usr/bin/env", "-u", "QTWEBENGINE_DISABLE_SANDBOX", "-u", "QTWEBENGINE_CHROMIUM_FLAGS",
                    CliHome::Cli(), "download", site.otherAddress},
                   {home.Home(), "QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find("Error! Please check your network connection, then try again. (The web page "
                              "analysis cannot run as root"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(server.Heads("/other").empty());
}

}  // namespace
}  // namespace orvanta::test
