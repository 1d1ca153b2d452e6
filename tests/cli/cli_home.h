#pragma once
// A temporary program folder for running orvanta-cli: the shipped catalog
// copied in, ORVANTA_HOME pointing at it.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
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

    // The index of the catalog's first profile writing ext (".mp4"), as
    // "profiles" lists it; empty when there is none.
    std::string ProfileWithExt(const std::string& ext) const
    {
        std::istringstream profiles(Run({"profiles"}).out);
        for (std::string line; std::getline(profiles, line);)
            if (line.find("\t" + ext + "\t") != std::string::npos)
                return line.substr(0, line.find('\t'));
        return {};
    }
    std::string Mp4Profile() const { return ProfileWithExt(".mp4"); }

    // "convert --profile PROFILE --out FOLDER EXTRA... SOURCE": the one output
    // file it printed, empty (and a test failure) when it failed.
    std::string ConvertOne(const std::string& profile, const std::string& folder,
                           const std::vector<std::string>& extra, const std::string& source) const
    {
        std::vector<std::string> args{"convert", "--profile", profile, "--out", folder};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(source);
        const ProgramResult r = Run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::string file = r.out;
        while (!file.empty() && file.back() == '\n')
            file.pop_back();
        return r.exitCode == 0 ? file : std::string();
    }

    TempDir dir;
};

}  // namespace orvanta::test
