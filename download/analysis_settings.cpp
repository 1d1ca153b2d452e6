/*
 * Moves the two analysis page addresses and the load bound between the settings file and
 * AnalysisPages. Both pages share one stored offset: reading fetches it before undoing either
 * page, and writing stores the offset the pages are scrambled with.
 */
#include "download/analysis_settings.h"

#include <cstdint>

#include "download/link_analysis.h"
#include "platform/ini_file.h"

namespace orvanta {

namespace {

std::string Plain(const IniFile& ini, const char* key, int offset)
{
    const std::string scrambled = ini.ReadString("Download", key, "");
    return scrambled.empty() ? std::string() : UnscrambleAddress(scrambled, offset);
}

}  // namespace

AnalysisPages ReadAnalysisPages(const std::string& settingsFile)
{
    const IniFile ini(settingsFile);
    const int offset = static_cast<int>(ini.ReadInteger("Download", "AnalysisOffset", kAnalysisOffsetDefault));
    AnalysisPages pages{Plain(ini, "AnalysisPage1", offset), Plain(ini, "AnalysisPage2", offset)};
    int64_t seconds = ini.ReadInteger("Download", "AnalysisTimeout", kAnalysisTimeoutDefault);
    // A bound outside 1 to 600 falls back to the default, not to the nearest limit: 0 and 601 both
    // give 60. Checking before the cast also keeps the product small, 600000 at most.
    if (seconds < 1 || seconds > kAnalysisTimeoutMost)
        seconds = kAnalysisTimeoutDefault;
    pages.loadTimeoutMs = static_cast<int>(seconds) * 1000;
    return pages;
}

bool WriteAnalysisPages(const std::string& settingsFile, const AnalysisPages& pages, int offset)
{
    IniFile ini(settingsFile);
    // A write that fails skips the ones after it.
    return ini.WriteInteger("Download", "AnalysisOffset", offset) &&
           ini.WriteString("Download", "AnalysisPage1", ScrambleAddress(pages.page1, offset)) &&
           ini.WriteString("Download", "AnalysisPage2", ScrambleAddress(pages.page2, offset));
}

}  // namespace orvanta
