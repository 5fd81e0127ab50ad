#pragma once

#include "platform/LibraryOnce.h"

#include <QString>

#include <SDL.h>

namespace platform {

// The runtime library of SDL 2 (Debian: libsdl2-2.0-0).
inline constexpr char kSdlLibrary[] = "libSDL2-2.0.so.0";

// SDL2's audio, opened at the first sound rather than linked: the game still
// starts, silent, where SDL2 is missing (a portable folder), and SDL's back
// ends load after the first paint. The headers give only the types; every
// call goes through these pointers.
// Buys about 10 ms of start-up.
struct SdlAudioApi {
    decltype(&::SDL_GetNumAudioDrivers) GetNumAudioDrivers = nullptr;
    decltype(&::SDL_GetAudioDriver) GetAudioDriver = nullptr;
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_SetHintWithPriority) SetHintWithPriority = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&::SDL_LockAudioDevice) LockAudioDevice = nullptr;
    decltype(&::SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;
    decltype(&::SDL_MixAudioFormat) MixAudioFormat = nullptr;
    decltype(&::SDL_NewAudioStream) NewAudioStream = nullptr;
    decltype(&::SDL_AudioStreamPut) AudioStreamPut = nullptr;
    decltype(&::SDL_AudioStreamFlush) AudioStreamFlush = nullptr;
    decltype(&::SDL_AudioStreamAvailable) AudioStreamAvailable = nullptr;
    decltype(&::SDL_AudioStreamGet) AudioStreamGet = nullptr;
    decltype(&::SDL_FreeAudioStream) FreeAudioStream = nullptr;
};

using SdlAudioLoad = LibraryLoad<SdlAudioApi>;

// Opens the library (never closed: SDL keeps threads and handlers in it) and
// resolves every function.
SdlAudioLoad loadSdlAudio(const QString& library);

} // namespace platform
