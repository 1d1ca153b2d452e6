#pragma once
// Keeping the machine awake while work runs: a laptop must not suspend or
// blank in the middle of a batch or a download. Behind an interface so that
// tests and programs without a desktop use a fake.

#include <string>

namespace orvanta {

class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    // Asks the desktop not to sleep or go idle, giving why; true when the
    // request is held. A second Hold before Release keeps the first.
    virtual bool Hold(const std::string& why) = 0;
    // Lets the machine sleep again; nothing when nothing is held.
    virtual void Release() = 0;
};

// Holds one request for its lifetime (and none when inhibitor is null).
class SleepHold {
public:
    SleepHold(SleepInhibitor* inhibitor, const std::string& why) : inhibitor_(inhibitor)
    {
        if (inhibitor_ != nullptr)
            inhibitor_->Hold(why);
    }
    ~SleepHold()
    {
        if (inhibitor_ != nullptr)
            inhibitor_->Release();
    }
    SleepHold(const SleepHold&) = delete;
    SleepHold& operator=(const SleepHold&) = delete;

private:
    SleepInhibitor* inhibitor_;
};

}  // namespace orvanta
