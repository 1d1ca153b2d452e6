/*
 * Joins options with a leading blank and filters with commas between them, and tests whether a
 * text can serve as a single value.
 */
#include "conversion/option_text.h"

#include <algorithm>
#include <cctype>

namespace orvanta {

void AppendOption(std::string& options, std::string_view option)
{
    options += ' ';
    options += option;
}

void AppendFilter(std::string& chain, std::string_view filter)
{
    if (filter.empty())
        return;
    if (!chain.empty())
        chain += ',';
    chain += filter;
}

bool IsOptionToken(std::string_view text)
{
    // all_of is true for an empty range, hence the separate empty test.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '_' || c == '-' || c == '.';
           });
}

}  // namespace orvanta
