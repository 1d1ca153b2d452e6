/*
 * Turns a source's full path and a subtitle index into a repeatable file name, so equal inputs
 * give the same path in a later run; it builds text and touches no file.
 */
#include "conversion/subtitle_cache.h"

#include <cstdint>
#include <cstdio>

#include "core/source_facts.h"
#include "platform/program_folder.h"

namespace orvanta {

namespace {

// FNV-1a: stable from run to run, unlike std::hash, so the cache survives.
uint64_t PathKey(const std::string& path)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::string ExtractedSubtitlePath(const std::string& programDir, const std::string& sourceFile, int subtitleIndex)
{
    // Sixteen hex digits and the ending zero: the zero padding keeps the key's width fixed, so the
    // index can follow it without a separator.
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(PathKey(sourceFile)));
    return WithTrailingSlash(programDir) + "Subtitle/" + FileNameWithoutFolder(sourceFile) + "_" + key +
           std::to_string(subtitleIndex) + ".ass";
}

}  // namespace orvanta
