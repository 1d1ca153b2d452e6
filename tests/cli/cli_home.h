#pragma once
// A temporary program folder for running orvanta-cli: the shipped catalog
// copied in, ORVANTA_HOME pointing at it.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/media_tools.h"

namespace orvanta::test {

class CliHome {
public:
    CliHome()
    {
        std::filesystem::copy_file(std::string(ORVANTA_PROGRAM_DIR) + "/format.dat", dir.file("format.dat"));
    }
    std::string Folder() const { return dir.path() + "/"; }
    std::string Home() const { return "ORVANTA_HOME=" + dir.path(); }
    static std::string Cli() { return std::string(ORVANTA_PROGRAM_DIR) + "/orvanta-cli"; }

    ProgramResult Run(const std::vector<std::string>& args) const
    {
        std::vector<std::string> argv{Cli()};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, {Home()});
    }

    TempDir dir;
};

}  // namespace orvanta::test
