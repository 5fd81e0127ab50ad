#pragma once

#include "platform/LibraryOnce.h"

#include <QString>

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>

namespace platform {

// SDL2_mixer, opened at the first sound rather than linked: with its codecs
// and audio back ends it brings some sixty shared libraries, whose loading
// would come before the main window's first paint. The headers give only the
// types; every call goes through these pointers.
struct SdlMixerApi {
    decltype(&::SDL_GetNumAudioDrivers) GetNumAudioDrivers = nullptr;
    decltype(&::SDL_GetAudioDriver) GetAudioDriver = nullptr;
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_SetHintWithPriority) SetHintWithPriority = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_RWFromFile) RWFromFile = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_VolumeChunk) VolumeChunk = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_SetPostMix) SetPostMix = nullptr;
};

using SdlMixerLoad = LibraryLoad<SdlMixerApi>;

// Opens the library (never closed: SDL keeps threads and handlers in it) and
// resolves every function, SDL's own through the mixer's dependencies.
SdlMixerLoad loadSdlMixer(const QString& library);

} // namespace platform
