#pragma once
// Start-up checks of SDL, which the player and the completion sound play
// through.

#include <string>

namespace orvanta {

// True when the SDL found at run time has the major version the program was
// built with; otherwise false with a description in error.
bool CheckSdlLibrary(std::string& error);
// True when SDL's audio part starts (SDL_AUDIODRIVER=dummy works without
// sound hardware); it is stopped again right away.
bool CheckSdlAudio(std::string& error);

}  // namespace orvanta
