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
// Starts SDL's audio part, leaving the process's signals alone: SDL would
// otherwise turn SIGTERM into a quit event nobody reads, and the program
// would not end when the session or a kill asks it to. True on success.
bool StartSdlAudio();

}  // namespace orvanta
