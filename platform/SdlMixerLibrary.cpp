#include "platform/SdlMixerLibrary.h"

#include <QLibrary>

namespace platform {

SdlMixerLoad loadSdlMixer(const QString& library)
{
    // Dropping the QLibrary object leaves the library loaded.
    QLibrary handle(library);
    if (!handle.load())
        return { nullptr, handle.errorString() };
    auto api = std::make_shared<SdlMixerApi>();
    QString missing;
    auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(handle.resolve(name));
        if (!function && missing.isEmpty())
            missing = QString::fromLatin1(name);
    };
    resolve(api->GetNumAudioDrivers, "SDL_GetNumAudioDrivers");
    resolve(api->GetAudioDriver, "SDL_GetAudioDriver");
    resolve(api->SetHint, "SDL_SetHint");
    resolve(api->SetHintWithPriority, "SDL_SetHintWithPriority");
    resolve(api->InitSubSystem, "SDL_InitSubSystem");
    resolve(api->QuitSubSystem, "SDL_QuitSubSystem");
    resolve(api->GetError, "SDL_GetError");
    resolve(api->RWFromFile, "SDL_RWFromFile");
    resolve(api->OpenAudio, "Mix_OpenAudio");
    resolve(api->CloseAudio, "Mix_CloseAudio");
    resolve(api->AllocateChannels, "Mix_AllocateChannels");
    resolve(api->LoadWAV_RW, "Mix_LoadWAV_RW");
    resolve(api->FreeChunk, "Mix_FreeChunk");
    resolve(api->PlayChannelTimed, "Mix_PlayChannelTimed");
    if (!missing.isEmpty())
        return { nullptr, QStringLiteral("%1 has no function %2").arg(library, missing) };
    return { std::move(api), QString() };
}

} // namespace platform
