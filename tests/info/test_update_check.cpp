// The update check against a server on 127.0.0.1 that the test starts:
// the fetch rules (length announced, status, size cap, time-outs) and the
// server address setting.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "info/update_check.h"
#include "platform/http_get.h"
#include "tests/info/update_test_server.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

// Runs the update fetch against a scripted loopback server and checks what comes back.
// RunUpdateCheck is given an address, an own version of 6.4 and time limits, and answers with
// fetched, an error text and the evaluation; two tests call HttpGet directly, as they need the raw
// body. Failures are recognised by a fragment of the error text. The fetch blocks its caller, so
// the cancel test runs it on a second thread while the others call it on the test's own.
TEST(UpdateCheck, AnnouncesANewerVersionFromTheServer)
{
    test::LoopbackHttpServer server;
    ASSERT_TRUE(server.Listening());
    server.SetBody("6.5\nVersion 6.5 converts faster.<link>https://example.test/orvanta-6.5\n<download>\n");
    const UpdateCheckResult result = RunUpdateCheck(test::UpdateSetupFor(server));
    ASSERT_TRUE(result.fetched) << result.error;
    EXPECT_EQ(result.evaluation.verdict, UpdateVerdict::NewVersion);
    EXPECT_EQ(result.evaluation.newVersion, "6.5");
    EXPECT_EQ(result.evaluation.notice.message, "Version 6.5 converts faster.\n");
    EXPECT_EQ(result.evaluation.notice.link, "https://example.test/orvanta-6.5");
    EXPECT_NE(server.LastRequest().find("GET /up.txt HTTP/1.1"), std::string::npos) << server.LastRequest();
    EXPECT_NE(server.LastRequest().find("User-Agent: orvanta"), std::string::npos) << server.LastRequest();
}

TEST(UpdateCheck, FailedFetchesSayWhy)
{
    struct Case {
        const char* name;
        std::string response;
        const char* reason;
    };
    // These 19 bytes fall short of the 500 announced in one case below, and would pass as a newer
    // version if that answer were accepted.
    const std::string body = "6.5\nNew.\n<download>";
    // Each answer breaks one rule and keeps the others: the 404 carries its 9 bytes exactly as
    // announced, and the oversized one really sends its 100000 bytes, so neither can fail for a
    // wrong length.
    const Case cases[] = {
        {"no content length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body, "length"},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found", "404"},
        {"shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\nConnection: close\r\n\r\n" + body,
         ""},
        {"larger than the cap", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" +
                                    std::string(100000, 'x'),
         "larger"},
    };
    for (const auto& c : cases) {
        test::LoopbackHttpServer server;
        server.SetResponse(c.response);
        const UpdateCheckResult result = RunUpdateCheck(test::UpdateSetupFor(server));
        EXPECT_FALSE(result.fetched) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
    }
}

TEST(UpdateCheck, ABodyLongerThanAnnouncedIsCutToTheLength)
{
    test::LoopbackHttpServer server;
    // The announced 4 bytes cover "6.5" and its line feed; the 4 bytes of "more" behind them must
    // not reach the body, and the surplus is no error.
    server.SetResponse("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\n6.5\nmore");
    HttpGetRequest request;
    request.url = server.Url("up.txt");
    const HttpGetResult result = HttpGet(request);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, "6.5\n");
}

TEST(UpdateCheck, ADeadServerFailsAtOnce)
{
    UpdateCheckSetup setup;
    setup.address = test::DeadUpdateAddress();
    setup.ownVersion = "6.4";
    const UpdateCheckResult result = RunUpdateCheck(setup);
    EXPECT_FALSE(result.fetched);
    // Without its first letter the fragment matches both "Connect" and "connect".
    EXPECT_NE(result.error.find("onnect"), std::string::npos) << result.error;
}

// The server holds the answer until the test is done: only the check's own
// time-out can end the fetch.
TEST(UpdateCheck, ASlowServerEndsWithTheTimeOut)
{
    test::LoopbackHttpServer server;
    server.SetBody("6.5\nNew.\n<download>");
    server.Hold();
    UpdateCheckSetup setup = test::UpdateSetupFor(server);
    // Well below the 2000 ms left for connecting. The connection succeeds and only the answer is
    // missing, so it is the total limit that ends the fetch.
    setup.totalTimeoutMs = 300;
    const UpdateCheckResult result = RunUpdateCheck(setup);
    // Released only after the check has returned, so the answer cannot have ended it.
    server.Release();
    EXPECT_FALSE(result.fetched);
    EXPECT_NE(result.error.find("imed out"), std::string::npos) << result.error;
    // One request means that the time-out was not followed by another try.
    EXPECT_EQ(server.Requests(), 1);
}

TEST(UpdateCheck, ACancelledFetchEndsWithoutWaitingForTheServer)
{
    test::LoopbackHttpServer server;
    server.Hold();
    std::atomic<bool> cancel{false};
    UpdateCheckSetup setup = test::UpdateSetupFor(server);
    setup.totalTimeoutMs = 600000;  // only the cancel can end it
    setup.cancel = &cancel;
    UpdateCheckResult result;
    std::thread check([&] { result = RunUpdateCheck(setup); });
    // The cancel must hit a fetch under way, so the test waits until the request has reached the
    // server before it sets the flag.
    ASSERT_TRUE(server.WaitForRequests(1, 10000));
    cancel = true;
    // Joining comes before the server lets go, which shows that the cancel alone ended the fetch,
    // and before result is read, which the other thread writes without a lock.
    check.join();
    server.Release();
    EXPECT_FALSE(result.fetched);
    EXPECT_NE(result.error.find("cancel"), std::string::npos) << result.error;
}

TEST(UpdateCheck, OnlyWebAddressesAreFetched)
{
    test::TempDir dir;
    // The temporary stream closes at the end of the statement, so a complete, readable file exists
    // and the refusal below is due to the address's scheme.
    std::ofstream(dir.file("up.txt")) << "9.9\nLocal.\n<download>";
    HttpGetRequest request;
    request.url = "file://" + dir.file("up.txt");
    const HttpGetResult result = HttpGet(request);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.body.empty());
}

TEST(UpdateCheck, TheServerFolderComesFromTheSettings)
{
    test::TempDir dir;
    const std::string folder = dir.path() + "/";
    // With no Se001.ini in the folder the default server applies; the name is appended directly to
    // it.
    EXPECT_EQ(UpdateDescriptionAddress(folder), std::string(kDefaultUpdateServer) + "up.txt");
    std::ofstream(dir.file("Se001.ini")) << "[Update]\nServer=http://127.0.0.1:8080\n";
    EXPECT_EQ(UpdateDescriptionAddress(folder), "http://127.0.0.1:8080/up.txt");
    // Opening the file again replaces its text. Section and key are now in lower case with spaces
    // around the equals sign, and the address already ends in a slash, which must not be doubled.
    std::ofstream(dir.file("Se001.ini")) << "[update]\nserver = http://127.0.0.1:8080/orvanta/\n";
    EXPECT_EQ(UpdateDescriptionAddress(folder), "http://127.0.0.1:8080/orvanta/up.txt");
}

}  // namespace
}  // namespace orvanta
