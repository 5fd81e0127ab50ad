/*
 * Fills an SdlMixerApi with SDL2_mixer's functions and the SDL functions it needs, each paired
 * with its exported C name. loadSdlMixer passes the library's name and resolveMixer to openLibrary
 * and returns the SdlMixerLoad it gives back.
 */
#include "platform/SdlMixerLibrary.h"

namespace platform {
namespace {
    // Each pointer's decltype type fixes the signature its calls assume, so each name string must
    // name the same function in the library.
    void resolveMixer(LibraryFunctions& functions, SdlMixerApi& api)
    {
        functions.resolve(api.GetNumAudioDrivers, "SDL_GetNumAudioDrivers");
        functions.resolve(api.GetAudioDriver, "SDL_GetAudioDriver");
        functions.resolve(api.SetHint, "SDL_SetHint");
        functions.resolve(api.SetHintWithPriority, "SDL_SetHintWithPriority");
        functions.resolve(api.InitSubSystem, "SDL_InitSubSystem");
        functions.resolve(api.QuitSubSystem, "SDL_QuitSubSystem");
        // The SDL_ names are looked up in the mixer's library as well.
        functions.resolve(api.GetError, "SDL_GetError");
        functions.resolve(api.RWFromFile, "SDL_RWFromFile");
        functions.resolve(api.OpenAudio, "Mix_OpenAudio");
        functions.resolve(api.CloseAudio, "Mix_CloseAudio");
        functions.resolve(api.AllocateChannels, "Mix_AllocateChannels");
        functions.resolve(api.LoadWAV_RW, "Mix_LoadWAV_RW");
        functions.resolve(api.FreeChunk, "Mix_FreeChunk");
        functions.resolve(api.PlayChannelTimed, "Mix_PlayChannelTimed");
        functions.resolve(api.HaltChannel, "Mix_HaltChannel");
        functions.resolve(api.Playing, "Mix_Playing");
        functions.resolve(api.VolumeChunk, "Mix_VolumeChunk");
        functions.resolve(api.QuerySpec, "Mix_QuerySpec");
        functions.resolve(api.SetPostMix, "Mix_SetPostMix");
    }
} // namespace

SdlMixerLoad loadSdlMixer(const QString& library)
{
    return openLibrary(library, resolveMixer);
}

} // namespace platform
