#pragma once

#include <QString>

#include <memory>

namespace platform {

// A sound decoded into memory, on a channel of its own: play() starts it from
// its beginning and returns at once; a play while it still sounds restarts it
// rather than stacking a second copy.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void play() = 0;
    // Silences it at once; nothing when it is not playing.
    virtual void stop() = 0;
};

// Where sounds come from. The game uses SDL2 (SdlSoundBackend); tests swap in a recorder.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Nothing when the file cannot be read or decoded. The level (0 to 1) is
    // the sound's share of full scale in the mix.
    virtual std::unique_ptr<Sound> load(const QString& path, double level = 1.0) = 0;
};

SoundBackend& soundBackend();

// Installs a backend (nothing restores the SDL one) and returns the previous one.
std::unique_ptr<SoundBackend> setSoundBackend(std::unique_ptr<SoundBackend> backend);

} // namespace platform
