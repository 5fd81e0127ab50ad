/*
 * Fills an SdlAudioApi by looking up each SDL audio entry point by name in a library opened at run
 * time. loadSdlAudio passes the library name and resolveAudio to openLibrary and returns its
 * SdlAudioLoad.
 */
#include "platform/SdlAudioLibrary.h"

namespace platform {
namespace {
    // Binds each pointer to the exported symbol of the same name with the SDL_ prefix. This list
    // must match SdlAudioApi's members, since a member left out stays null.
    void resolveAudio(LibraryFunctions& functions, SdlAudioApi& api)
    {
        functions.resolve(api.GetNumAudioDrivers, "SDL_GetNumAudioDrivers");
        functions.resolve(api.GetAudioDriver, "SDL_GetAudioDriver");
        functions.resolve(api.SetHint, "SDL_SetHint");
        functions.resolve(api.SetHintWithPriority, "SDL_SetHintWithPriority");
        functions.resolve(api.InitSubSystem, "SDL_InitSubSystem");
        functions.resolve(api.QuitSubSystem, "SDL_QuitSubSystem");
        functions.resolve(api.GetError, "SDL_GetError");
        functions.resolve(api.OpenAudioDevice, "SDL_OpenAudioDevice");
        functions.resolve(api.CloseAudioDevice, "SDL_CloseAudioDevice");
        functions.resolve(api.PauseAudioDevice, "SDL_PauseAudioDevice");
        functions.resolve(api.LockAudioDevice, "SDL_LockAudioDevice");
        functions.resolve(api.UnlockAudioDevice, "SDL_UnlockAudioDevice");
        functions.resolve(api.MixAudioFormat, "SDL_MixAudioFormat");
        // The audio-stream functions convert sample format and rate between what is put in and
        // what is taken out.
        functions.resolve(api.NewAudioStream, "SDL_NewAudioStream");
        functions.resolve(api.AudioStreamPut, "SDL_AudioStreamPut");
        functions.resolve(api.AudioStreamFlush, "SDL_AudioStreamFlush");
        functions.resolve(api.AudioStreamAvailable, "SDL_AudioStreamAvailable");
        functions.resolve(api.AudioStreamGet, "SDL_AudioStreamGet");
        functions.resolve(api.FreeAudioStream, "SDL_FreeAudioStream");
    }
} // namespace

SdlAudioLoad loadSdlAudio(const QString& library)
{
    return openLibrary(library, resolveAudio);
}

} // namespace platform
