/*
 * Resolves, by name, the SDL functions the game-controller code calls, from a library opened at
 * run time, in the same way as the audio loader.
 */
#include "platform/SdlGamepadLibrary.h"

namespace platform {
namespace {
    // Hints, subsystem start and stop, and the error text share names with the audio set, but this
    // struct holds its own pointers, so each loader resolves them separately.
    void resolveGamepad(LibraryFunctions& functions, SdlGamepadApi& api)
    {
        functions.resolve(api.SetHint, "SDL_SetHint");
        functions.resolve(api.InitSubSystem, "SDL_InitSubSystem");
        functions.resolve(api.QuitSubSystem, "SDL_QuitSubSystem");
        functions.resolve(api.GetError, "SDL_GetError");
        // Event watches let SDL report controller attach and removal as they happen; FlushEvents
        // can discard queued ones.
        functions.resolve(api.AddEventWatch, "SDL_AddEventWatch");
        functions.resolve(api.DelEventWatch, "SDL_DelEventWatch");
        functions.resolve(api.FlushEvents, "SDL_FlushEvents");
        functions.resolve(api.NumJoysticks, "SDL_NumJoysticks");
        functions.resolve(api.JoystickGetDeviceInstanceID, "SDL_JoystickGetDeviceInstanceID");
        functions.resolve(api.IsGameController, "SDL_IsGameController");
        functions.resolve(api.GameControllerOpen, "SDL_GameControllerOpen");
        functions.resolve(api.GameControllerClose, "SDL_GameControllerClose");
        functions.resolve(api.GameControllerGetAttached, "SDL_GameControllerGetAttached");
        functions.resolve(api.GameControllerName, "SDL_GameControllerName");
        functions.resolve(api.GameControllerUpdate, "SDL_GameControllerUpdate");
        functions.resolve(api.GameControllerGetButton, "SDL_GameControllerGetButton");
        functions.resolve(api.GameControllerGetAxis, "SDL_GameControllerGetAxis");
    }
} // namespace

SdlGamepadLoad loadSdlGamepad(const QString& library)
{
    return openLibrary(library, resolveGamepad);
}

} // namespace platform
