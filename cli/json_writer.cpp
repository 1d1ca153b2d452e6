#include "cli/json_writer.h"

#include <cmath>
#include <cstdio>

#include "platform/number_text.h"

namespace orvanta::cli {

namespace {

// The length of the well-formed UTF-8 sequence at s[i], 0 when the bytes
// there are not one (overlong forms and surrogates included).
size_t Utf8SequenceLength(const std::string& s, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

}  // namespace

// Bytes that are not UTF-8 (file names on Linux may hold any) are written
// as "\udcXX", the lone low surrogate of byte XX: the text stays valid JSON
// and a reader can give the bytes back (Python's surrogateescape does).
std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(s, i);
            if (length == 0) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\udc%02x", c);
                out += esc;
            } else {
                out.append(s, i, length);
                i += length - 1;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string JsonArray(const std::vector<std::string>& jsonItems)
{
    std::string out = "[";
    for (size_t i = 0; i < jsonItems.size(); ++i)
        out += (i ? "," : "") + jsonItems[i];
    return out + "]";
}

void JsonObject::key(const std::string& k)
{
    if (!body_.empty())
        body_ += ",";
    body_ += JsonString(k) + ":";
}

JsonObject& JsonObject::add(const std::string& k, const std::string& value)
{
    key(k);
    body_ += JsonString(value);
    return *this;
}

JsonObject& JsonObject::add(const std::string& k, int64_t value)
{
    key(k);
    body_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::add(const std::string& k, double value)
{
    key(k);
    body_ += std::isfinite(value) ? DecimalNumberText(value) : "null";
    return *this;
}

JsonObject& JsonObject::add(const std::string& k, bool value)
{
    key(k);
    body_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::add(const std::string& k, const std::vector<std::string>& values)
{
    std::vector<std::string> items;
    for (const auto& v : values)
        items.push_back(JsonString(v));
    return addRaw(k, JsonArray(items));
}

JsonObject& JsonObject::addRaw(const std::string& k, const std::string& json)
{
    key(k);
    body_ += json;
    return *this;
}

}  // namespace orvanta::cli
