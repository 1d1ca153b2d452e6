/*
 * Checks the parts of link analysis that work on text, without a browser or a network: sorting
 * addresses by service, keeping the analysis page addresses scrambled in an ini file, choosing
 * which links to offer, refusing a browser start and cutting labels, titles and pictures out of
 * markup. Expected values are literals beside their input. The tests share no state; those that
 * need settings write an ini into a temporary folder and read it back.
 */
#include <gtest/gtest.h>

#include "download/analysis_settings.h"
#include "download/browser_sandbox.h"
#include "download/link_analysis.h"
#include "tests/support/media_tools.h"

namespace orvanta {
namespace {

// The kind is 1, 2 or, with no match, 0. A match may sit inside other text but needs its scheme,
// and the host is compared closely: vimeo counts without www over https but not with www over
// http.
TEST(LinkAnalysisText, ServiceKinds)
{
    struct Case {
        const char* address;
        int kind;
    };
    const Case cases[] = {
        {"http://www.youtube.com/watch?v=abc", 1},
        {"https://www.youtube.com/watch?v=abc", 1},
        {"see https://www.youtube.com/watch?v=abc here", 1},
        {"https://vimeo.com/123", 2},
        {"http://www.facebook.com/photo.php?v=1", 2},
        {"http://www.liveleak.com/view?i=1", 2},
        {"https://www.metacafe.com/watch/1/", 2},
        {"www.youtube.com/watch?v=abc", 0},
        {"https://youtu.be/abc", 0},
        {"http://www.vimeo.com/123", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServiceKindOf(c.address), c.kind) << c.address;
}

TEST(LinkAnalysisText, ScrambledAddressesAndTheirSettings)
{
    // The scheme is dropped and each character moves up by the offset: with 1, 'a' becomes 'b',
    // ':' becomes ';' and '/' becomes '0'. Unscrambling moves back and puts the scheme in front
    // again.
    EXPECT_EQ(ScrambleAddress("http://ab:1/c", 1), "bc;20d");
    EXPECT_EQ(UnscrambleAddress("bc;20d", 1), "http://ab:1/c");
    test::TempDir dir;
    const std::string ini = dir.file("Se001.ini");
    EXPECT_EQ(ReadAnalysisPages(ini).page1, "");
    ASSERT_TRUE(WriteAnalysisPages(ini, {"http://127.0.0.1:8080/one", "http://127.0.0.1:8080/two?x=1"}, 5));
    const std::string text = test::ReadFile(ini);
    EXPECT_EQ(text.find("127.0.0.1"), std::string::npos) << text;
    EXPECT_NE(text.find("AnalysisOffset=5"), std::string::npos);
    // Just the path is passed, so the offset 5 has to come from the file's own AnalysisOffset
    // entry.
    const AnalysisPages pages = ReadAnalysisPages(ini);
    EXPECT_EQ(pages.page1, "http://127.0.0.1:8080/one");
    EXPECT_EQ(pages.page2, "http://127.0.0.1:8080/two?x=1");
    EXPECT_EQ(pages.loadTimeoutMs, 60000);
}

TEST(LinkAnalysisText, ThePageLoadBoundIsASetting)
{
    struct Case {
        const char* value;
        int ms;
    };
    // Seconds in the file become milliseconds. 600 is still taken, but 601 is not cut down to it:
    // a value out of range or not a number gives the default 60000.
    const Case cases[] = {{"2", 2000}, {"600", 600000}, {"0", 60000}, {"601", 60000}, {"soon", 60000}};
    for (const Case& c : cases) {
        test::TempDir dir;
        test::WriteFile(dir.file("Se001.ini"), std::string("[Download]\nAnalysisTimeout=") + c.value + "\n");
        EXPECT_EQ(ReadAnalysisPages(dir.file("Se001.ini")).loadTimeoutMs, c.ms) << c.value;
    }
}

TEST(LinkAnalysisText, OnlyWebLinksOfAKnownSizeAreOffered)
{
    const std::vector<FileLink> links = {
        {"MP4, 640X360", "http://127.0.0.1/a.mp4"},     {"FLV, unknown size", "http://127.0.0.1/b.flv"},
        {"3GP, empty", "https://127.0.0.1/c.3gp"},      {"FTP, 1 MB", "ftp://127.0.0.1/d.mp4"},
        {"JS", "javascript:alert(1)"},                  {"LOCAL", "file:///etc/passwd"},
        {"WEBM\x1b]0;owned\x07, 720P", "https://127.0.0.1/e.webm"},
    };
    std::vector<std::string> asked;
    // Stands in for the size query: -1 is an unknown size, 0 an empty file. Both drop the link, so
    // of four web links two are left.
    const auto sizeOf = [&](const std::string& address) -> int64_t {
        asked.push_back(address);
        if (address.ends_with("b.flv"))
            return -1;
        if (address.ends_with("c.3gp"))
            return 0;
        return 1000;
    };
    const std::vector<OfferedFile> files = OfferedFiles(links, sizeOf);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].label, "MP4, 640X360");
    EXPECT_EQ(files[0].size, 1000);
    EXPECT_EQ(files[1].address, "https://127.0.0.1/e.webm");
    // The escape and bell characters go, the printable rest of the sequence stays.
    EXPECT_EQ(files[1].label, "WEBM]0;owned, 720P");
    // Addresses that are no web address are not even asked for.
    EXPECT_EQ(asked.size(), 4u);
}

TEST(LinkAnalysisText, TheBrowserIsNotStartedAsRootWithItsSandbox)
{
    struct Case {
        unsigned user;
        const char* disable;
        const char* flags;
        bool refused;
    };
    // An empty reason lets the browser start. For user 0 the flag has to match as a whole word:
    // --no-sandboxes does not count, while a double space before --no-sandbox does not matter.
    const Case cases[] = {
        {0, nullptr, nullptr, true},
        {0, nullptr, "--disable-gpu", true},
        {0, nullptr, "--no-sandboxes", true},
        {0, "1", nullptr, false},
        {0, "", nullptr, false},
        {0, nullptr, "--disable-gpu  --no-sandbox", false},
        {1000, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        const std::string reason = BrowserSandboxRefusal(c.user, c.disable, c.flags);
        EXPECT_EQ(!reason.empty(), c.refused) << c.user << " " << (c.flags ? c.flags : "-");
        if (c.refused) {
            EXPECT_NE(reason.find("root"), std::string::npos) << reason;
        }
    }
}

TEST(LinkAnalysisText, LabelsOfBothServiceKinds)
{
    // The label is what stands in the parentheses; an unclosed one gives an empty label.
    EXPECT_EQ(YoutubeLinkLabel("Download   (MP4 720p)"), "MP4 720p");
    EXPECT_EQ(YoutubeLinkLabel("Download   ("), "");
    const std::string markup = "<a href=x>? Download mp4 quality:<b>640x360</b></a>"
                               "<a href=y>? Download flv quality:<b>320x240</b></a>";
    const std::vector<std::string> labels = OtherServiceLabels(markup);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "MP4, 640X360");
    EXPECT_EQ(labels[1], "FLV, 320X240");
    EXPECT_TRUE(OtherServiceLabels("<p>? Download</p>").empty());
}

TEST(LinkAnalysisText, PictureAndTitleOfTheVideoPages)
{
    const std::string page = "<html>\n<meta property=\"og:title\" content=\"Best Clip #1 (HD)\"/>\n"
                             "<meta property=\"og:image\" content=\"http://127.0.0.1/t.jpg\"/>\n";
    EXPECT_EQ(OgProperty(page, "image"), "http://127.0.0.1/t.jpg");
    EXPECT_EQ(OgProperty(page, "title"), "Best Clip #1 (HD)");
    EXPECT_EQ(OgProperty("<p>none</p>", "image"), "");

    // The same block is read with quoted attributes and lower-case tags, then with bare attributes
    // and upper-case tags.
    const InfoBlock quoted = ReadInfoBlock(
        "<div id=\"info\" class=\"j\"><img class=\"m\" src=\"http://p/x.jpg\"><a href=\"q\">My Title</a></div>");
    EXPECT_EQ(quoted.picture, "http://p/x.jpg");
    EXPECT_EQ(quoted.title, "My Title");
    const InfoBlock plain = ReadInfoBlock("<DIV id=info class=j><IMG class=m src=\"http://p/y.jpg\"><A href=q>T</A>");
    EXPECT_EQ(plain.picture, "http://p/y.jpg");
    EXPECT_EQ(plain.title, "T");
    EXPECT_EQ(ReadInfoBlock("<div>nothing</div>").picture, "");
}

}  // namespace
}  // namespace orvanta
