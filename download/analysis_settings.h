#pragma once
// Where the link analysis goes: the two outside analysis pages, kept in
// Se001.ini section [Download] in their scrambled form (keys AnalysisPage1
// for YouTube, AnalysisPage2 for the other services, AnalysisOffset).

#include <string>

namespace orvanta {

struct AnalysisPages {
    // Plain addresses with "http://"; empty when not set.
    std::string page1;
    std::string page2;
};

// The default offset of the scrambled form.
inline constexpr int kAnalysisOffsetDefault = 3;

// settingsFile is the path of Se001.ini.
AnalysisPages ReadAnalysisPages(const std::string& settingsFile);
// Writes both pages scrambled with offset (for set-up and tests).
bool WriteAnalysisPages(const std::string& settingsFile, const AnalysisPages& pages, int offset);

}  // namespace orvanta
