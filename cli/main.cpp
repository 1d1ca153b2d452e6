// orvanta-cli: the converter without a window.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/download_command.h"
#include "cli/merge_command.h"
#include "cli/probe_command.h"
#include "cli/profiles_command.h"
#include "cli/usage.h"
#include "cli/update_check_command.h"
#include "cli/watch_command.h"

namespace {

void PrintUsage(FILE* to)
{
    std::fputs(orvanta::cli::UsageText({}).c_str(), to);
}

}  // namespace

int main(int argc, char** argv)
{
    // The arguments below start at argv + 2, which needs the program's name and a command to be
    // there; with just these two, args is empty.
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Help is answered before the command runs, with the command's own text and status 0.
    // update-check is not in this list, so its arguments reach it unchanged, a help option
    // included.
    if ((command == "profiles" || command == "probe" || command == "convert" || command == "merge" ||
         command == "download" || command == "watch") &&
        orvanta::cli::WantsHelp(args)) {
        std::fputs(orvanta::cli::UsageText(command).c_str(), stdout);
        return 0;
    }
    if (command == "profiles")
        return orvanta::cli::RunProfilesCommand(args);
    if (command == "probe")
        return orvanta::cli::RunProbeCommand(args);
    if (command == "convert")
        return orvanta::cli::RunConvertCommand(args);
    if (command == "merge")
        return orvanta::cli::RunMergeCommand(args);
    if (command == "update-check")
        return orvanta::cli::RunUpdateCheckCommand(args);
    if (command == "download")
        return orvanta::cli::RunDownloadCommand(args);
    if (command == "watch")
        return orvanta::cli::RunWatchCommand(args);
    // Usage that was asked for goes to stdout with status 0. After a missing or unknown command it
    // goes to stderr with status 2, so a script reading stdout does not take it for a result.
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(stdout);
        return 0;
    }
    std::fprintf(stderr, "orvanta-cli: unknown command '%s'\n", command.c_str());
    PrintUsage(stderr);
    return 2;
}
