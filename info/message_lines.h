#pragma once
// A message's lines: callers separate them with carriage returns.

#include <string>
#include <vector>

namespace orvanta {

// Cuts text at each "\r" (a "\r\n" pair counts as one break); an empty
// text is one empty line.
std::vector<std::string> MessageLines(const std::string& text);

}  // namespace orvanta
