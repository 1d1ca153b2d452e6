/*
 * Builds an object by appending text: each add puts one member after the last and returns the
 * object for chaining, and text() sets the braces.
 */
#pragma once
// A small JSON writer for the CLI's --json outputs.

#include <cstdint>
#include <string>
#include <vector>

namespace orvanta::cli {

class JsonObject {
public:
    JsonObject& add(const std::string& key, const std::string& value);
    // Without this overload a string literal would convert to bool, which C++ prefers to
    // std::string.
    JsonObject& add(const std::string& key, const char* value) { return add(key, std::string(value)); }
    JsonObject& add(const std::string& key, int64_t value);
    // Keeps a plain int from being ambiguous between int64_t, double and bool.
    JsonObject& add(const std::string& key, int32_t value) { return add(key, static_cast<int64_t>(value)); }
    JsonObject& add(const std::string& key, double value);
    JsonObject& add(const std::string& key, bool value);
    JsonObject& add(const std::string& key, const std::vector<std::string>& values);
    // Inserted unescaped, so json must already be valid.
    JsonObject& addRaw(const std::string& key, const std::string& json);
    std::string text() const { return "{" + body_ + "}"; }

private:
    void key(const std::string& k);
    std::string body_;
};

std::string JsonString(const std::string& s);
std::string JsonArray(const std::vector<std::string>& jsonItems);

}  // namespace orvanta::cli
