// orvanta-cli update-check against a server on 127.0.0.1 named in the
// program folder's Se001.ini.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/cli/cli_home.h"
#include "tests/support/loopback_http_server.h"

namespace orvanta::test {
namespace {

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// the command runs. An earlier Se001.ini in that folder is overwritten.
void UseServer(const CliHome& home, const std::string& address)
{
    std::ofstream(home.dir.file("Se001.ini")) << "[Update]\nServer=" << address << "\n";
}

// The first line of the served text is the version, and <download> ends the section. 6.5 is
// offered as new, 6.4 counts as up to date, and without the end mark nothing is announced, even
// for 6.5. All three are successful checks with exit status 0.
TEST(UpdateCheckCommand, PrintsWhatTheWindowsWouldShow)
{
    struct Case {
        const char* description;
        const char* printed;
    };
    const Case cases[] = {
        {"6.5\nVersion 6.5 is out.<link>https://example.test/get\n<download>",
         "A new version is available: 6.5\nVersion 6.5 is out.\nLink: https://example.test/get\n"},
        {"6.4\nSame.\n<download>", "You have the latest version now! No update is available.\n"},
        {"6.5\nNo section end.\n", "No update is announced.\n"},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server;
        server.SetBody(c.description);
        CliHome home;
        UseServer(home, server.Url());
        const ProgramResult result = home.Run({"update-check"});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.out, c.printed);
        // The blank after up.txt is part of the match, so the request path must end there, with no
        // query behind it.
        EXPECT_NE(server.LastRequest().find("GET /up.txt "), std::string::npos);
    }
}

// Only the control bytes themselves are dropped. The printable rest of each sequence, such as
// "]0;" or "[2J", stays in the text, and the line breaks between the printed lines stay too.
TEST(UpdateCheckCommand, TheServersEscapeSequencesNeverReachTheTerminal)
{
    LoopbackHttpServer server;
    server.SetBody("6.5\n\x1b]0;Orvanta owned\x07Version 6.5\x1b[2J\x1b[H is out.\r"
                   "<link>https://example.test/get\x1b[8m\n<download>");
    CliHome home;
    UseServer(home, server.Url());
    const ProgramResult result = home.Run({"update-check"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find('\x07'), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find('\r'), std::string::npos) << result.output;
    EXPECT_EQ(result.out, "A new version is available: 6.5\n]0;Orvanta ownedVersion 6.5[2J[H is out.\n"
                          "Link: https://example.test/get[8m\n");
}

TEST(UpdateCheckCommand, AFailedFetchIsAnErrorWithItsReason)
{
    CliHome home;
    // The address ends in a slash because the command appends up.txt to it, which the last check
    // expects to find in the message.
    const std::string address = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::DeadPort()) + "/";
    UseServer(home, address);
    const ProgramResult result = home.Run({"update-check"});
    EXPECT_EQ(result.exitCode, 1);
    // A failed fetch prints nothing on stdout, so it can't be taken for an answer about updates.
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find("Server is unavailable, please try again later!"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(address + "up.txt"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace orvanta::test
