// orvanta-cli: the converter without a window.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/probe_command.h"
#include "cli/profiles_command.h"

namespace {

void PrintUsage()
{
    std::fprintf(stderr,
                 "usage: orvanta-cli profiles [--json]\n"
                 "       orvanta-cli probe [--json] FILE...\n"
                 "       orvanta-cli convert [--profile INDEX] [--out DIR] [--parallel N] [--trim START,END]\n"
                 "                           [--vbr highest|medium|lowest] [--norm auto|pal|ntsc] [--cores N]\n"
                 "                           [--subtitle FILE | --subtitle-track N]\n"
                 "                           [--crop L,T,R,B] [--rotate DEGREES] [--hflip] [--vflip]\n"
                 "                           [--effect highlight|darken|grayscale|bright|pencil|blur|sharpen|\n"
                 "                                     emboss|noise|mosaic|oldfilm] [--effect-region L,T,R,B]\n"
                 "                           [--dry-run] FILE...\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "profiles")
        return orvanta::cli::RunProfilesCommand(args);
    if (command == "probe")
        return orvanta::cli::RunProbeCommand(args);
    if (command == "convert")
        return orvanta::cli::RunConvertCommand(args);
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage();
        return 0;
    }
    std::fprintf(stderr, "orvanta-cli: unknown command '%s'\n", command.c_str());
    PrintUsage();
    return 2;
}
