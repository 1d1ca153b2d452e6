#pragma once
// The folder dismantor works on: the folder of its own executable, read
// from /proc/self/exe. It holds the Uninstall.txt and the pictures of the
// installation dismantor belongs to; no environment variable (ORVANTA_HOME
// among them) can point it at another folder.

#include <string>

namespace orvanta {

// The folder with a trailing "/"; empty when /proc/self/exe cannot be read.
std::string DismantorFolder();

}  // namespace orvanta
