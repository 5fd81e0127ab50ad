#pragma once

#include "platform/Sound.h"

#include <memory>

namespace platform {

class SdlAudioDevice;
struct SdlMixerApi;

// The runtime library of SDL2_mixer 2.x (Debian: libsdl2-mixer-2.0-0).
inline constexpr char kSdlMixerLibrary[] = "libSDL2_mixer-2.0.so.0";

// Sounds on SDL2_mixer. The library and the audio device open at the first
// load; with no audio device the game falls back to SDL's silent dummy driver.
// Without the library every sound plays silently, and one line says why.
class SdlSoundBackend : public SoundBackend {
public:
    explicit SdlSoundBackend(QString library = QString::fromLatin1(kSdlMixerLibrary));
    ~SdlSoundBackend() override;

    std::unique_ptr<Sound> load(const QString& path) override;
    // SDL2_mixer is loaded and plays the sounds (false before the first load).
    bool mixerLoaded() const;

private:
    QString m_library;
    std::shared_ptr<const SdlMixerApi> m_api;
    bool m_libraryFailed = false;
    std::shared_ptr<SdlAudioDevice> m_device;
};

} // namespace platform
