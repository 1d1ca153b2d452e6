#pragma once
// The update check without a window: where up.txt lives (Se001.ini
// [Update] Server, the folder that holds it), fetching it with the bounded
// HTTP GET and judging it against the program's own version. Blocking;
// the windows run it on a worker thread, orvanta-cli directly.

#include <atomic>
#include <string>

#include "info/update_description.h"

namespace orvanta {

// The maker's update folder, used when Se001.ini names none.
constexpr const char* kDefaultUpdateServer = "https://www.orvanta.example/update/";
// The message box text of a check the user asked for that could not fetch.
constexpr const char* kServerUnavailableText = "Server is unavailable, please try again later!";

// programFolder with its trailing "/". The server folder with "up.txt".
std::string UpdateDescriptionAddress(const std::string& programFolder);

struct UpdateCheckSetup {
    std::string address;     // of up.txt
    std::string ownVersion;  // the about box's version text
    std::string agent = "orvanta";
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    const std::atomic<bool>* cancel = nullptr;
};

struct UpdateCheckResult {
    bool fetched = false;
    std::string error;  // why the fetch failed
    // The server's texts in it hold no control characters (but line feeds
    // and tabs): they are safe to print and to show.
    UpdateEvaluation evaluation;
};

UpdateCheckResult RunUpdateCheck(const UpdateCheckSetup& setup);

}  // namespace orvanta
