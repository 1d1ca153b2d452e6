#pragma once
// Start-up checks of the FFmpeg libraries the program runs with.

#include <string>

namespace orvanta {

// True when the libraries found at run time have the major versions the
// program was built with; otherwise false with a description in error.
bool CheckEngineLibraries(std::string& error);

}  // namespace orvanta
