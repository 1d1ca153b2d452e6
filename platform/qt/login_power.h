#pragma once
// Powering off and restarting through systemd-logind on the system bus
// (org.freedesktop.login1). Interactive, so that the desktop's policy may
// ask the user for permission.

#include "platform/desktop_actions.h"

namespace orvanta {

class LoginPower : public Power {
public:
    bool PowerOff() override;
    bool Reboot() override;
};

}  // namespace orvanta
