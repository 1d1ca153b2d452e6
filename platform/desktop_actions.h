#pragma once
// What the program asks of the desktop: opening folders and web pages,
// showing a file in the file manager, powering the machine off or
// restarting it. Behind interfaces so that tests and the CLI use fakes and
// nothing is ever opened or powered off by a test.

#include <string>

namespace orvanta {

class Shell {
public:
    virtual ~Shell() = default;
    virtual bool OpenFolder(const std::string& folder) = 0;
    // Shows the file selected in the file manager; opens its folder when no
    // file manager service answers.
    virtual bool RevealFile(const std::string& file) = 0;
    // Only http and https addresses are opened.
    virtual bool OpenUrl(const std::string& url) = 0;
    // A new mail to address in the user's mail program. Not pure, so that
    // shells without a mail program need not say so.
    virtual bool OpenMail(const std::string& address)
    {
        (void)address;
        return false;
    }
};

class Power {
public:
    virtual ~Power() = default;
    virtual bool PowerOff() = 0;
    virtual bool Reboot() = 0;
};

// Does nothing and says so: for programs without a desktop (the CLI).
class NoDesktop : public Shell, public Power {
public:
    bool OpenFolder(const std::string&) override { return false; }
    bool RevealFile(const std::string&) override { return false; }
    bool OpenUrl(const std::string&) override { return false; }
    bool PowerOff() override { return false; }
    bool Reboot() override { return false; }
};

}  // namespace orvanta
