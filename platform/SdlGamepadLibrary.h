#pragma once

#include "platform/LibraryOnce.h"

#include <QString>

#include <SDL.h>

#include <memory>

namespace platform {

// SDL2's game controllers, opened at run time as its audio is: the headers
// give only the types; every call goes through these pointers.
struct SdlGamepadApi {
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_AddEventWatch) AddEventWatch = nullptr;
    decltype(&::SDL_DelEventWatch) DelEventWatch = nullptr;
    decltype(&::SDL_FlushEvents) FlushEvents = nullptr;
    decltype(&::SDL_NumJoysticks) NumJoysticks = nullptr;
    decltype(&::SDL_JoystickGetDeviceInstanceID) JoystickGetDeviceInstanceID = nullptr;
    decltype(&::SDL_IsGameController) IsGameController = nullptr;
    decltype(&::SDL_GameControllerOpen) GameControllerOpen = nullptr;
    decltype(&::SDL_GameControllerClose) GameControllerClose = nullptr;
    decltype(&::SDL_GameControllerGetAttached) GameControllerGetAttached = nullptr;
    decltype(&::SDL_GameControllerName) GameControllerName = nullptr;
    decltype(&::SDL_GameControllerUpdate) GameControllerUpdate = nullptr;
    decltype(&::SDL_GameControllerGetButton) GameControllerGetButton = nullptr;
    decltype(&::SDL_GameControllerGetAxis) GameControllerGetAxis = nullptr;
};

using SdlGamepadLoad = LibraryLoad<SdlGamepadApi>;

// Opens the library (never closed, as for the audio) and resolves every function.
SdlGamepadLoad loadSdlGamepad(const QString& library);

} // namespace platform
