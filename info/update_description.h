#pragma once
// Reading the update description up.txt: its first line is the newest
// version as a decimal number; the message section follows up to the
// marker "<download>" and may hold "<link>" followed by the download link.
// Pure functions, no I/O.

#include <string>

namespace orvanta {

// A version text as a number: "." is the decimal point whatever the
// locale; text that is not wholly a number (also "6.5\r") counts as 0.
double VersionNumber(const std::string& text);

// The message and link of a message section S (the text between the
// first line feed and "<download>"): without "<link>" the message is S and
// the link empty; with it, the link runs from after "<link>" up to but not
// including S's last character, and the message is the text before
// "<link>" followed by that last character.
struct UpdateMessage {
    std::string message;
    std::string link;
};
UpdateMessage ReadMessageSection(const std::string& section);

enum class UpdateVerdict {
    NoUpdate,       // the description's version is not above ours
    NewVersion,     // newer, with a message and a link
    NotAnnounced,   // newer, but "<download>" is missing: nothing is shown
};

struct UpdateEvaluation {
    UpdateVerdict verdict = UpdateVerdict::NoUpdate;
    std::string newVersion;  // the first line as written
    UpdateMessage notice;    // for NewVersion
};

UpdateEvaluation EvaluateUpdateDescription(const std::string& description, const std::string& ownVersion);

}  // namespace orvanta
