#include "conversion/subtitle_encoding.h"
#include "core/plain_text.h"

#include <uchardet.h>

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <memory>

namespace orvanta {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
// The detector decides long before this; a subtitle file's first megabytes
// are as telling as all of it.
constexpr size_t kDetectionSample = 4u * 1024 * 1024;

uint8_t Byte(std::string_view s, size_t i)
{
    return static_cast<uint8_t>(s[i]);
}

void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 (after its byte order mark) to UTF-8; a lone surrogate becomes
// U+FFFD, an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](size_t i) {
        const uint32_t first = Byte(bytes, i), second = Byte(bytes, i + 1);
        return bigEndian ? (first << 8) | second : first | (second << 8);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Converts with iconv; a byte that is not of the encoding becomes U+FFFD
// and the conversion goes on after it. False when iconv does not know the
// encoding.
bool ConvertToUtf8(std::string_view bytes, const std::string& encoding, std::string& text)
{
    const iconv_t opened = iconv_open("UTF-8", encoding.c_str());
    if (opened == reinterpret_cast<iconv_t>(-1))
        return false;
    const std::unique_ptr<void, IconvCloser> cd(opened);
    text.clear();
    std::string chunk(64 * 1024, '\0');
    char* in = const_cast<char*>(bytes.data());  // iconv's signature; the input is only read
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = chunk.data();
        size_t outLeft = chunk.size();
        const size_t result = iconv(opened, &in, &inLeft, &out, &outLeft);
        text.append(chunk.data(), chunk.size() - outLeft);
        if (result != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        text += kReplacement;
        if (errno == EINVAL)
            break;  // a sequence cut off by the end of the file
        ++in;
        --inLeft;
    }
    // The closing shift sequence of a stateful encoding.
    char* out = chunk.data();
    size_t outLeft = chunk.size();
    if (iconv(opened, nullptr, nullptr, &out, &outLeft) != static_cast<size_t>(-1))
        text.append(chunk.data(), chunk.size() - outLeft);
    return true;
}

bool HasC1Bytes(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<uint8_t>(c);
        return b >= 0x80 && b < 0xA0;
    });
}

// The encoding to convert from for what the detector named: the Windows
// supersets that subtitle files are really written in. Bytes 80-9F are
// control codes in ISO-8859 text and letters or punctuation in the
// Windows code page of the same script, so they tell the two apart.
std::string WiderEncoding(const std::string& detected, std::string_view bytes)
{
    static const struct {
        const char* detected;
        const char* wider;
        bool onlyWithC1Bytes;
    } kWider[] = {
        {"ISO-8859-1", "WINDOWS-1252", false}, {"ISO-8859-15", "WINDOWS-1252", true},
        {"ISO-8859-2", "WINDOWS-1250", true},  {"ISO-8859-7", "WINDOWS-1253", true},
        {"ISO-8859-9", "WINDOWS-1254", true},  {"ISO-8859-13", "WINDOWS-1257", true},
        {"SHIFT_JIS", "CP932", false},         {"BIG5", "CP950", false},
        {"EUC-KR", "UHC", false},              {"GB2312", "GB18030", false},
        {"GBK", "GB18030", false},
    };
    for (const auto& w : kWider)
        if (detected == w.detected && (!w.onlyWithC1Bytes || HasC1Bytes(bytes)))
            return w.wider;
    return detected;
}

std::string DetectedEncoding(std::string_view bytes)
{
    const std::unique_ptr<uchardet, void (*)(uchardet_t)> detector(uchardet_new(), uchardet_delete);
    if (!detector)
        return {};
    const std::string_view sample = bytes.substr(0, kDetectionSample);
    if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0)
        return {};
    uchardet_data_end(detector.get());
    const char* name = uchardet_get_charset(detector.get());
    const std::string detected = UpperCase(name != nullptr ? name : "");
    // Text that is not valid UTF-8 is not ASCII either, whatever a short
    // sample made the detector think.
    return detected == "ASCII" ? std::string() : detected;
}

}  // namespace

bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const uint8_t b = Byte(s, i);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + length > n || Byte(s, i + 1) < low || Byte(s, i + 1) > high)
            return false;
        for (size_t k = 2; k < length; ++k)
            if ((Byte(s, i + k) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

bool SubtitleTextAsUtf8(std::string_view bytes, std::string& text, std::string& error)
{
    text.clear();
    static const struct {
        std::string_view mark;
        const char* encoding;
    } kMarks[] = {
        // UTF-32 first: its little-endian mark starts like UTF-16's.
        {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
        {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
        {"\xEF\xBB\xBF", "UTF-8"},
        {"\xFF\xFE", "UTF-16LE"},
        {"\xFE\xFF", "UTF-16BE"},
    };
    for (const auto& m : kMarks) {
        if (!bytes.starts_with(m.mark))
            continue;
        const std::string_view body = bytes.substr(m.mark.size());
        const std::string_view encoding = m.encoding;
        if (encoding == "UTF-16LE" || encoding == "UTF-16BE")
            text = Utf16ToUtf8(body, encoding == "UTF-16BE");
        else if (encoding == "UTF-8" && IsValidUtf8(body))
            text = body;
        else if (!ConvertToUtf8(body, m.encoding, text))
            return error = std::string("The text encoding ") + m.encoding + " cannot be converted.", false;
        return true;
    }
    if (IsValidUtf8(bytes)) {
        text = bytes;
        return true;
    }
    const std::string detected = DetectedEncoding(bytes);
    if (detected.empty())
        return error = "The text encoding of the file cannot be told.", false;
    if (!ConvertToUtf8(bytes, WiderEncoding(detected, bytes), text))
        return error = "The text encoding " + detected + " cannot be converted.", false;
    return true;
}

}  // namespace orvanta
