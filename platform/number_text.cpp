/*
 * Turns numbers into text and back with a point as the decimal separator, independent of the
 * global locale. The stream-based functions imbue the classic locale before use, while the integer
 * reader relies on std::from_chars, which ignores locales. Both readers accept only a complete
 * match and leave the caller's value unchanged on failure.
 */
#include "platform/number_text.h"

#include <charconv>
#include <locale>
#include <sstream>

namespace orvanta {

std::string DecimalNumberText(double x)
{
    // Also true for negative zero, which the stream would write as "-0".
    if (x == 0)
        return "0";
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(15);
    out << x;
    std::string text = out.str();
    // The classic locale already writes "."; any other separator could only
    // come from a changed stream locale, so normalise it all the same.
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if ((c < '0' || c > '9') && c != 'e' && c != '-' && c != '+')
            text[i] = '.';
    }
    return text;
}

std::string FixedText(double x, int decimals)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << x;
    return out.str();
}

bool ReadDecimalNumber(std::string_view text, double& value)
{
    // operator>> skips leading blanks, so they have to be refused beforehand.
    if (text.empty() || text.front() == ' ' || text.front() == '\t')
        return false;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double x = 0;
    in >> x;
    // Leftover characters mean failure: "2.5x" reads 2.5 but leaves the x.
    if (in.fail() || in.peek() != std::char_traits<char>::eof())
        return false;
    value = x;
    return true;
}

bool ReadInt32Text(std::string_view text, int32_t& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    int32_t result = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus.
    if (first != last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, result);
    // 2147483648 fails through ec, "12a" through end.
    if (ec != std::errc() || end != last || first == last)
        return false;
    value = result;
    return true;
}

}  // namespace orvanta
