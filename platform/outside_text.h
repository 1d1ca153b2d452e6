#pragma once
// Text that came from outside the program (a web server's answer, a page's
// labels, a reason a server put into an error) made safe to print on a
// terminal or to show in a window: an escape sequence in it could retitle or
// clear the user's terminal, or hide what follows it.

#include <string>
#include <string_view>

namespace orvanta {

// text without its control characters: the C0 range but tab and line feed,
// DEL and the C1 range (U+0080 to U+009F). Bytes that are not UTF-8 become
// U+FFFD, so the result is valid UTF-8 whatever came in.
std::string PrintableOutsideText(std::string_view text);

}  // namespace orvanta
