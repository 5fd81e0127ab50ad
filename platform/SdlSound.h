#pragma once

#include "platform/Sound.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class SdlAudioDevice;
struct SdlMixerApi;

// SDL's audio buffer, in sample frames: 256 (5.8 ms at 44.1 kHz) put a shot
// in the speakers within a frame of its key; bench_sound_latency measured
// 1024 and 512 against it.
inline constexpr int kSdlAudioBufferFrames = 256;

// The runtime library of SDL2_mixer 2.x (Debian: libsdl2-mixer-2.0-0).
inline constexpr char kSdlMixerLibrary[] = "libSDL2_mixer-2.0.so.0";

// Sounds on SDL2_mixer. The library and the audio device open at the first
// load; with no audio device the game falls back to SDL's silent dummy driver.
// Without the library every sound plays silently, and one line says why.
// After kAudioIdleCloseMs of silence the device closes (SDL's audio thread
// would otherwise mix silence for ever), and the next sound opens it again.
class SdlSoundBackend : public SoundBackend {
public:
    static constexpr int kAudioIdleCloseMs = 2000;
    // Interleaved 16-bit stereo samples as they leave the mixer, on SDL's
    // audio thread.
    using MixTap = std::function<void(const std::int16_t* samples, std::size_t count)>;

    explicit SdlSoundBackend(QString library = QString::fromLatin1(kSdlMixerLibrary));
    ~SdlSoundBackend() override;

    std::unique_ptr<Sound> load(const QString& path, double level = 1.0) override;
    // SDL2_mixer is loaded and plays the sounds (false before the first load).
    bool mixerLoaded() const;

    // For tests and benchmarks: whether SDL's audio device is open now, how
    // many channels sound, and the mix as it goes out (an empty tap ends it).
    bool deviceOpen() const;
    int playingChannels() const;
    void setMixTap(MixTap tap);

private:
    QString m_library;
    std::shared_ptr<const SdlMixerApi> m_api;
    bool m_libraryFailed = false;
    std::shared_ptr<SdlAudioDevice> m_device;
};

} // namespace platform
