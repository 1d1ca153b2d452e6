/*
 * Keeps each command's help as one constant, picks a text by command name and tells whether the
 * arguments ask for help. The texts are plain strings with no tie to the parsers, so a changed
 * option, limit or exit status has to be changed here by hand as well.
 */
#include "cli/usage.h"

namespace orvanta::cli {

namespace {

// Adjacent literals are joined into one string with nothing between them, so each line carries its
// own "\n". The last one matters too: UsageText puts the texts one after another without a
// separator.
constexpr const char* kProfiles =
    "usage: orvanta-cli profiles [--json]\n"
    "  Lists the catalog's profiles: index, page, name, extension, rates, encoders.\n";
constexpr const char* kProbe =
    "usage: orvanta-cli probe [--json] [--] FILE...\n"
    "  Shows what the converter reads from each file.\n";
// The watch text refers to this one for its exit status, so a change to the statuses here also
// changes what that text promises.
constexpr const char* kConvert =
    "usage: orvanta-cli convert [--profile INDEX] [--out DIR] [--parallel N] [--trim START,END]\n"
    "                           [--vbr highest|medium|lowest] [--norm auto|pal|ntsc] [--cores N]\n"
    "                           [--subtitle FILE | --subtitle-track N]\n"
    "                           [--crop L,T,R,B] [--rotate DEGREES] [--hflip] [--vflip]\n"
    "                           [--effect highlight|darken|grayscale|bright|pencil|blur|sharpen|\n"
    "                                     emboss|noise|mosaic|oldfilm] [--effect-region L,T,R,B]\n"
    "                           [--json] [--dry-run] [--] FILE...\n"
    "  Converts each file with the profile; prints each output path on stdout\n"
    "  (with --json: one JSON event a line). Exit status: 0 all converted,\n"
    "  1 some failed, 2 bad arguments, 3 broken catalog, 130 cancelled.\n";
constexpr const char* kMerge =
    "usage: orvanta-cli merge [--profile INDEX] [--out DIR] [--] FILE FILE...\n"
    "  Converts the files to a common frame and rates and joins them, in the order\n"
    "  given, into one \"Merge Item 1\" file of the profile; prints its path.\n"
    "  Exit status: 0 merged, 1 a file failed (nothing is joined), 2 bad arguments,\n"
    "  3 broken catalog, 130 cancelled.\n";
constexpr const char* kUpdateCheck =
    "usage: orvanta-cli update-check\n"
    "  Asks the update server whether a newer version exists and prints what the\n"
    "  update window would show; exit status 1 when the server cannot be reached.\n";
constexpr const char* kDownload =
    "usage: orvanta-cli download URL [--quality N]\n"
    "  Analyses a video page address as the download window does, then downloads\n"
    "  the N-th offered quality (the first by default) into Download_Video/ of the\n"
    "  program folder; prints the file's path. Exit status 0 when it is complete,\n"
    "  130 when Ctrl+C or SIGTERM stopped it.\n";

// The record's name is spelled out here and must stay equal to kWatchRecordName; likewise 130 must
// match the status the watch command returns when interrupted.
constexpr const char* kWatch =
    "usage: orvanta-cli watch [--profile INDEX] [--out DIR] [--parallel N] [--json] [--once]\n"
    "                         [--done DIR] [--] IN\n"
    "  Converts every media file in the folder IN, and each one that appears there\n"
    "  later (once closed after writing or moved in), with the profile, as convert\n"
    "  does, N at a time. Hidden names and *.part, *.crdownload, *.tmp files wait\n"
    "  until renamed. OUT/.orvanta-watch.ini records each file by name, size and\n"
    "  time, so a restart converts neither a finished file again nor a failed one\n"
    "  that has not changed. --done moves converted sources into DIR; --once\n"
    "  converts what is there and exits (exit status as convert's). Ctrl+C or\n"
    "  SIGTERM cancels what runs and exits with 130; a second one ends at once.\n";

}  // namespace

std::string UsageText(const std::string& command)
{
    // Names are compared exactly, so "Convert" or an empty name matches none of these and falls
    // through to the full list.
    if (command == "profiles")
        return kProfiles;
    if (command == "probe")
        return kProbe;
    if (command == "convert")
        return kConvert;
    if (command == "update-check")
        return kUpdateCheck;
    if (command == "merge")
        return kMerge;
    if (command == "download")
        return kDownload;
    if (command == "watch")
        return kWatch;
    // The first text is made a std::string because two character pointers cannot be added; each
    // following + then appends to a string. A new command needs its constant added here as well as
    // a branch above.
    return std::string(kProfiles) + kProbe + kConvert + kMerge + kUpdateCheck + kDownload + kWatch;
}

bool WantsHelp(const std::vector<std::string>& args)
{
    // The scan knows nothing of options that take values: in "--out -h" the -h still asks for
    // help. After "--" the words are operands, so "-- --help" gives false and a file of that name
    // can be passed.
    for (const std::string& a : args) {
        if (a == "--")
            return false;
        if (a == "--help" || a == "-h")
            return true;
    }
    return false;
}

}  // namespace orvanta::cli
