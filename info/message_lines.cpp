/*
 * Splits text in one forward pass; "a\r\nb\r" gives "a", "b" and "", since a trailing break leaves
 * start at the text's size, where substr is still valid.
 */
#include "info/message_lines.h"

namespace orvanta {

std::vector<std::string> MessageLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\r', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
}

}  // namespace orvanta
