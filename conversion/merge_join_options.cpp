/*
 * Carries a part's container choice over to the join, which copies streams instead of encoding
 * them.
 */
#include "conversion/merge_join_options.h"

#include "engine/option_parser.h"

namespace orvanta {

std::string ContainerOptions(const std::string& options)
{
    const std::vector<std::string> tokens = TokeniseOptions(options);
    std::string chosen;
    // Stops before the last token, so a trailing "-f" without a value is dropped.
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i] == "-f" || tokens[i] == "-target") {
            chosen += " " + tokens[i] + " " + tokens[i + 1];
            ++i;
        }
    }
    return chosen;
}

std::string JoinOptions(const std::string& containerOptions)
{
    return containerOptions + " -c:v copy -c:a copy";
}

}  // namespace orvanta
