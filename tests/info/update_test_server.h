#pragma once
// The update check pointed at a loopback test server, or at a port where
// nothing listens.

#include <string>

#include "info/update_check.h"
#include "tests/support/loopback_http_server.h"

namespace orvanta::test {

inline std::string DeadUpdateAddress()
{
    return "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::DeadPort()) + "/up.txt";
}

inline UpdateCheckSetup UpdateSetupFor(const LoopbackHttpServer& server)
{
    UpdateCheckSetup setup;
    setup.address = server.Url("up.txt");
    setup.ownVersion = "6.4";
    setup.connectTimeoutMs = 2000;
    setup.totalTimeoutMs = 2000;
    return setup;
}

}  // namespace orvanta::test
