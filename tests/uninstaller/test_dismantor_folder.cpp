// dismantor removes the installation it lives in: its folder is that of its
// own executable, whatever ORVANTA_HOME names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "uninstaller/dismantor_folder.h"

namespace orvanta {
namespace {

TEST(DismantorFolder, IsTheExecutablesOwnWhateverOrvantaHomeSays)
{
    const std::string own = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    setenv("ORVANTA_HOME", "/tmp/another-installation", 1);
    EXPECT_EQ(DismantorFolder(), own);
    unsetenv("ORVANTA_HOME");
    EXPECT_EQ(DismantorFolder(), own);
}

}  // namespace
}  // namespace orvanta
