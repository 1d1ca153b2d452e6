#pragma once
// The options of a merge group's join: its parts' container, written again
// by stream copy.

#include <string>

namespace orvanta {

// The options of a part's output options that choose its container and
// the container's settings ("-f psp", "-target pal-vcd"), in their order;
// empty when the file name alone chooses it.
std::string ContainerOptions(const std::string& options);

// A join's output options: the parts' container options, then both
// streams copied.
std::string JoinOptions(const std::string& containerOptions);

}  // namespace orvanta
