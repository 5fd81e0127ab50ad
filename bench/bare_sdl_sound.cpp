// The baseline of bench_sound_latency: a bare SDL program with a window of
// its own that plays one sound file when F is pressed and another when G is,
// as plainly as SDL allows: libmpg123 decodes each file (44.1 kHz) whole at
// start, and SDL's audio callback adds the two into its buffer. A
// new press restarts that file's sound. Its audio device stays open.
// Usage: bench_bare_sdl_sound BUFFER_FRAMES F_FILE F_LEVEL G_FILE G_LEVEL
#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Voice {
    std::vector<std::int16_t> samples;
    int volume = SDL_MIX_MAXVOLUME;
    std::size_t position = 0;
    bool playing = false;
};

Voice voices[2];

bool decode(const char* path, Voice& voice)
{
    int status = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &status);
    if (!handle)
        return false;
    // 44.1 kHz files only, the device's rate; a mono one is spread over
    // both sides.
    mpg123_format_none(handle);
    mpg123_format(handle, 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    bool ok = mpg123_open(handle, path) == MPG123_OK;
    int channels = 2;
    std::int16_t buffer[8192];
    while (ok) {
        std::size_t done = 0;
        status = mpg123_read(handle, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &done);
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int encoding = 0;
            mpg123_getformat(handle, &rate, &channels, &encoding);
        }
        for (std::size_t i = 0; i < done / sizeof(std::int16_t); ++i) {
            voice.samples.push_back(buffer[i]);
            if (channels == 1)
                voice.samples.push_back(buffer[i]);
        }
        if (status == MPG123_DONE)
            break;
        ok = status == MPG123_OK || status == MPG123_NEW_FORMAT;
    }
    if (!ok)
        std::fprintf(stderr, "mpg123: %s: %s\n", path, mpg123_strerror(handle));
    mpg123_close(handle);
    mpg123_delete(handle);
    return ok && !voice.samples.empty();
}

void mix(void*, Uint8* stream, int bytes)
{
    SDL_memset(stream, 0, std::size_t(bytes));
    const std::size_t wanted = std::size_t(bytes) / sizeof(std::int16_t);
    for (Voice& voice : voices) {
        if (!voice.playing)
            continue;
        const std::size_t count = std::min(wanted, voice.samples.size() - voice.position);
        SDL_MixAudioFormat(stream, reinterpret_cast<const Uint8*>(voice.samples.data() + voice.position), AUDIO_S16SYS,
            Uint32(count * sizeof(std::int16_t)), voice.volume);
        voice.position += count;
        voice.playing = voice.position < voice.samples.size();
    }
}

void play(SDL_AudioDeviceID device, Voice& voice)
{
    SDL_LockAudioDevice(device);
    voice.position = 0;
    voice.playing = true;
    SDL_UnlockAudioDevice(device);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s BUFFER_FRAMES F_FILE F_LEVEL G_FILE G_LEVEL\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    for (int i = 0; i < 2; ++i) {
        if (!decode(argv[2 + 2 * i], voices[i]))
            return 1;
        voices[i].volume = int(std::lround(std::atof(argv[3 + 2 * i]) * SDL_MIX_MAXVOLUME));
    }
    SDL_AudioSpec wanted {};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = Uint16(std::atoi(argv[1]));
    wanted.callback = mix;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PauseAudioDevice(device, 0);
    SDL_Window* window = SDL_CreateWindow("bare SDL sound", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 200, 0);
    if (!window) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT)
            break;
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            if (event.key.keysym.sym == SDLK_f)
                play(device, voices[0]);
            else if (event.key.keysym.sym == SDLK_g)
                play(device, voices[1]);
        }
    }
    SDL_CloseAudioDevice(device);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
