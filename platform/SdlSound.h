#pragma once

#include "platform/Sound.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class SdlAudioDevice;
struct SdlAudioApi;
struct Mpg123Api;

// SDL's audio buffer, in sample frames (11.6 ms at 44.1 kHz). Measured with
// bench_sound_latency through PulseAudio: 1024 took a shot 28 ms from its key
// (median), 44 ms at the 99th percentile; 512 took 12 to 15 ms and 22 to 32;
// 256 took 6 to 8 ms but 10 to 49 at the 99th percentile on a loaded machine,
// and 1.3 % more of a core in flight, against 0.2 % for 512.
inline constexpr int kSdlAudioBufferFrames = 512;

// Sounds on SDL2's audio, decoded by libmpg123 and mixed here, each sound on
// a channel of its own: SDL2_mixer would bring some sixty libraries (MIDI
// synthesis, tracker modules, an encoder) for three MP3 files. The libraries
// and the audio device open at the first load; with no audio device the game
// falls back to SDL's silent dummy driver. Without either library every sound
// plays silently, and one line says why. After kAudioIdleCloseMs of silence
// the device closes (SDL's audio thread would otherwise mix silence for
// ever), and the next sound opens it again.
class SdlSoundBackend : public SoundBackend {
public:
    static constexpr int kAudioIdleCloseMs = 2000;
    // Interleaved 16-bit stereo samples as they leave the mixer, on SDL's
    // audio thread.
    using MixTap = std::function<void(const std::int16_t* samples, std::size_t count)>;

    // The libraries' files: SDL2's and libmpg123's unless a test names others.
    explicit SdlSoundBackend(QString sdlLibrary = QString(), QString decoderLibrary = QString());
    ~SdlSoundBackend() override;

    std::unique_ptr<Sound> load(const QString& path, double level = 1.0) override;
    // SDL and the decoder are loaded and play the sounds (false before the
    // first load).
    bool librariesLoaded() const;

    // For tests and benchmarks: whether SDL's audio device is open now, how
    // many channels sound, and the mix as it goes out (an empty tap ends it).
    bool deviceOpen() const;
    int playingChannels() const;
    void setMixTap(MixTap tap);

private:
    QString m_sdlLibrary;
    QString m_decoderLibrary;
    std::shared_ptr<const SdlAudioApi> m_sdl;
    std::shared_ptr<const Mpg123Api> m_mpg123;
    bool m_libraryFailed = false;
    std::shared_ptr<SdlAudioDevice> m_device;
};

} // namespace platform
