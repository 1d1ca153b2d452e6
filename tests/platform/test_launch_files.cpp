// The files of a start's command line, and their way over the single-
// instance channel: paths and file URIs, names that are not UTF-8, and
// bytes that would break a line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/launch_files.h"

namespace orvanta {
namespace {

TEST(LaunchFiles, PathsAndFileUrisBecomeAbsolutePaths)
{
    const struct {
        std::string arg;
        std::vector<std::string> files;
    } cases[] = {
        {"/videos/a.mp4", {"/videos/a.mp4"}},
        {"b.mkv", {"/home/u/b.mkv"}},
        {"sub/clip 12:30.mp4", {"/home/u/sub/clip 12:30.mp4"}},  // a colon in a name
        {"file:///videos/caf%C3%A9%20cr%C3%A8me.mp4", {"/videos/caf\xC3\xA9 cr\xC3\xA8me.mp4"}},
        {"file://localhost/videos/x.mp4", {"/videos/x.mp4"}},
        {"FILE:///videos/y.mp4", {"/videos/y.mp4"}},
        {"file:/videos/z.mp4", {"/videos/z.mp4"}},
        {"file:///videos/latin1-%E9t%E9.avi", {"/videos/latin1-\xE9t\xE9.avi"}},  // bytes, not text
        {"file:///videos/50%25.mp4", {"/videos/50%.mp4"}},
        {"file:///videos/odd%2.mp4", {"/videos/odd%2.mp4"}},  // a stray % stays
        {"file://otherhost/videos/x.mp4", {}},             // another machine's file
        {"https://example.org/v.mp4", {}},
        {"smb://server/share/v.mp4", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LaunchFiles({c.arg}, "/home/u"), c.files) << c.arg;
    EXPECT_EQ(LaunchFiles({"a.mp4", "/b.mp4"}, "/"), (std::vector<std::string>{"/a.mp4", "/b.mp4"}));
    EXPECT_TRUE(LaunchFiles({"a.mp4"}, "").empty()) << "no working folder, no relative path";
}

TEST(LaunchFiles, OpenRequestsCarryEveryByteOnOneLine)
{
    for (const std::string& path : {std::string("/v/plain.mp4"), std::string("/v/two\nlines.mp4"),
                                   std::string("/v/100% \t\r.mp4"), std::string("/v/\xE9t\xE9\xFF.avi"),
                                   std::string("/v/activate")}) {
        const std::string line = OpenRequestLine(path);
        ASSERT_EQ(line.find('\n'), line.size() - 1) << path;
        std::string back;
        ASSERT_TRUE(OpenRequestPath(line, back));
        EXPECT_EQ(back, path);
    }
    std::string path;
    EXPECT_FALSE(OpenRequestPath("activate\n", path));
    EXPECT_FALSE(OpenRequestPath("open \n", path));
    EXPECT_FALSE(OpenRequestPath("opened /x\n", path));
}

}  // namespace
}  // namespace orvanta
