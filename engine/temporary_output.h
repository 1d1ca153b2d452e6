#pragma once
// Outputs are written under a temporary name in their own folder and get
// their final name only once complete, so the final name only ever holds a
// whole file, and a file that appeared there meanwhile is never replaced.
// The temporary file is locked (flock) while it is written: one whose lock
// can be taken belongs to nobody alive and may be removed as stale.

#include <string>

namespace orvanta {

class TemporaryOutput {
public:
    TemporaryOutput() = default;
    ~TemporaryOutput();  // removes a file that was not committed
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    // Creates and locks a new temporary file beside finalName. Fails when
    // finalName exists already or could never be created there (its folder
    // cannot be written, the name is too long), with the system's reason.
    bool create(const std::string& finalName, std::string& error);
    const std::string& path() const { return path_; }

    // Gives the complete file its final name, never replacing a file of
    // that name; on failure the temporary file is removed.
    bool commit(std::string& error);
    // Removes the temporary file.
    void discard();

private:
    void unlock();

    std::string finalName_;
    std::string path_;
    int lockFd_ = -1;
};

// True when name (no folder) has the form of our temporary files.
bool IsTemporaryOutputName(const std::string& name);

// Removes the temporary files of ours in folder that no live process holds
// (left behind by a kill), and returns how many went.
int RemoveStaleTemporaryOutputs(const std::string& folder);

}  // namespace orvanta
