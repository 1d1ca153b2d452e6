#include "cli/json_writer.h"

#include <cmath>
#include <cstdio>

#include "platform/number_text.h"

namespace orvanta::cli {

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    for (const unsigned char c : s) {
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
