#pragma once
// SleepInhibitor on a Linux desktop: a "block" inhibitor lock of
// systemd-logind (org.freedesktop.login1, system bus) for sleep and idle,
// held as long as its file descriptor stays open, so that even a killed
// process lets go of it. Where logind cannot be reached (containers, other
// init systems) the desktop portal's Inhibit (session bus) stands in.

#include <QDBusUnixFileDescriptor>
#include <QString>

#include "platform/sleep_inhibitor.h"

namespace orvanta {

class DesktopSleepInhibitor : public SleepInhibitor {
public:
    ~DesktopSleepInhibitor() override { Release(); }

    bool Hold(const std::string& why) override;
    void Release() override;

    // Which of the two holds the request: "logind", "portal" or "".
    QString HeldBy() const;

private:
    bool holdWithLogind(const QString& why);
    bool holdWithPortal(const QString& why);

    QDBusUnixFileDescriptor lock_;  // logind's: closing it releases
    QString portalRequest_;         // the portal's request object path
};

}  // namespace orvanta
