/*
 * Filters text in one pass: SequenceAt measures and decodes the UTF-8 sequence at the front,
 * IsControl judges its code point, and PrintableOutsideText copies, drops or replaces it. Judging
 * code points instead of bytes catches C1 controls, which take two bytes in UTF-8.
 */
#include "platform/outside_text.h"

#include <cstdint>

namespace orvanta {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of text and its
// code point; 0 when the bytes there are not one.
size_t SequenceAt(std::string_view text, uint32_t& codePoint)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so text must not be empty.
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 0x29 gives 0xE9.
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if (codePoint < minimum || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return 0;
    return length;
}

bool IsControl(uint32_t codePoint)
{
    if (codePoint == '\t' || codePoint == '\n')
        return false;
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

}  // namespace

std::string PrintableOutsideText(std::string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    while (!text.empty()) {
        uint32_t codePoint = 0;
        const size_t length = SequenceAt(text, codePoint);
        if (length == 0) {
            printable += kReplacement;
            // Skips one byte only, so that good text after a broken sequence survives: E2 41
            // becomes U+FFFD and "A".
            text.remove_prefix(1);
            continue;
        }
        // Only the control itself goes: ESC followed by "[2J" leaves a harmless "[2J".
        if (!IsControl(codePoint))
            printable.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return printable;
}

}  // namespace orvanta
