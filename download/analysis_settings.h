#pragma once
// Where the link analysis goes: the two outside analysis pages, kept in
// Se001.ini section [Download] in their scrambled form (keys AnalysisPage1
// for YouTube, AnalysisPage2 for the other services, AnalysisOffset), and
// how long the analysis page may take to load (AnalysisTimeout, seconds).

#include <string>

namespace orvanta {

struct AnalysisPages {
    // Plain addresses with "http://"; empty when not set.
    std::string page1;
    std::string page2;
    // An analysis page that has not loaded after this long fails the
    // analysis (a server that takes the request and never answers).
    int loadTimeoutMs = 60000;
};

// The default offset of the scrambled form.
inline constexpr int kAnalysisOffsetDefault = 3;
// The page load bound in seconds, and the most it may be set to.
inline constexpr int kAnalysisTimeoutDefault = 60;
inline constexpr int kAnalysisTimeoutMost = 600;

// settingsFile is the path of Se001.ini.
AnalysisPages ReadAnalysisPages(const std::string& settingsFile);
// Writes both pages scrambled with offset (for set-up and tests); the load
// bound is not written.
bool WriteAnalysisPages(const std::string& settingsFile, const AnalysisPages& pages, int offset);

}  // namespace orvanta
