#pragma once
// Small text helpers for the texts probing reads: ASCII case and blanks.
// Bytes above 127 (UTF-8) pass through unchanged.

#include <string>
#include <string_view>

namespace orvanta {

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// text without the blanks, tabs and line breaks around it.
std::string_view Trimmed(std::string_view text);

}  // namespace orvanta
