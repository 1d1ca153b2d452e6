#pragma once
// The desktop's shell: folders, web pages and mails open in the user's
// default programs; a file is shown selected by the file manager over
// D-Bus (org.freedesktop.FileManager1), or its folder is opened when no
// file manager answers.

#include <string>

#include "platform/desktop_actions.h"

namespace orvanta {

class DesktopShell : public Shell {
public:
    bool OpenFolder(const std::string& folder) override;
    // Returns at once; the folder opens later if the file manager fails.
    bool RevealFile(const std::string& file) override;
    bool OpenUrl(const std::string& url) override;
    bool OpenMail(const std::string& address) override;
};

// True for an address with the scheme http or https and a host: the only
// addresses the program hands to the web browser.
bool IsWebAddress(const std::string& url);

}  // namespace orvanta
