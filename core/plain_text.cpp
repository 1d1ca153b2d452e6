/*
 * Changes case byte by byte and trims blanks; the case functions return a new string, Trimmed a
 * view.
 */
#include "core/plain_text.h"

#include <algorithm>
#include <cctype>

namespace orvanta {

std::string UpperCase(std::string_view text)
{
    std::string result(text);
    // Taking unsigned char keeps bytes above 127 from reaching toupper as negative numbers, for
    // which its behaviour is undefined.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

std::string LowerCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // The result points into the caller's text, which must outlive it.
    return text;
}

}  // namespace orvanta
