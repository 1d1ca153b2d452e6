/*
 * Checks the loaded SDL's major version and whether its audio part can start.
 */
#include "platform/qt/sdl_runtime.h"

#include <SDL.h>

namespace orvanta {

bool CheckSdlLibrary(std::string& error)
{
    SDL_version linked;
    SDL_GetVersion(&linked);
    if (linked.major == SDL_MAJOR_VERSION)
        return true;
    error = "SDL " + std::to_string(linked.major) + " found, " + std::to_string(SDL_MAJOR_VERSION) + " expected";
    return false;
}

bool StartSdlAudio()
{
    // SDL reads this hint while it initialises, so it has to be set first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

bool CheckSdlAudio(std::string& error)
{
    if (!StartSdlAudio()) {
        error = SDL_GetError();
        return false;
    }
    // Balances the start above, as SDL counts subsystem starts.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return true;
}

}  // namespace orvanta
