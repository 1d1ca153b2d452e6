/*
 * Runs one update check from the command line and turns its result into text and an exit status.
 * Help and stray arguments are settled before the check is run. The setup is then filled in, and
 * the verdict is looked at only if the fetch succeeded. Every verdict gives status 0, a new
 * version included, so a script must read stdout to tell them apart.
 */
#include "cli/update_check_command.h"

#include <cstdio>

#include "cli/usage.h"
#include "info/update_check.h"
#include "info/update_version.h"
#include "platform/program_folder.h"

namespace orvanta::cli {

namespace {

void PrintNewVersion(const UpdateEvaluation& evaluation)
{
    std::printf("A new version is available: %s\n", evaluation.newVersion.c_str());
    std::printf("%s", evaluation.notice.message.c_str());
    // The empty test comes first because back() on an empty string is undefined. A message that
    // already ends its line gets no second break, and the link starts on a line of its own.
    if (evaluation.notice.message.empty() || evaluation.notice.message.back() != '\n')
        std::printf("\n");
    if (!evaluation.notice.link.empty())
        std::printf("Link: %s\n", evaluation.notice.link.c_str());
}

}  // namespace

int RunUpdateCheckCommand(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(UsageText("update-check").c_str(), stdout);
        return 0;
    }
    // Help was tested before this, so "--help extra" prints the usage and gives 0, while "extra"
    // alone gives 2.
    if (!args.empty()) {
        std::fprintf(stderr, "orvanta-cli update-check: unknown argument '%s'\n", args.front().c_str());
        return 2;
    }
    UpdateCheckSetup setup;
    setup.address = UpdateDescriptionAddress(ProgramFolder());
    setup.ownVersion = kProgramVersion;
    setup.agent = "orvanta-cli";
    const UpdateCheckResult result = RunUpdateCheck(setup);
    if (!result.fetched) {
        std::fprintf(stderr, "orvanta-cli update-check: %s (%s: %s)\n", kServerUnavailableText,
                     setup.address.c_str(), result.error.c_str());
        return 1;
    }
    switch (result.evaluation.verdict) {
    case UpdateVerdict::NewVersion:
        PrintNewVersion(result.evaluation);
        break;
    case UpdateVerdict::NoUpdate:
        std::printf("You have the latest version now! No update is available.\n");
        break;
    case UpdateVerdict::NotAnnounced:
        // The windows show nothing for a description without "<download>".
        std::printf("No update is announced.\n");
        break;
    }
    return 0;
}

}  // namespace orvanta::cli
