// The baseline of bench_sound_latency: a bare SDL program with a window of
// its own that plays a sound file on SDL2_mixer when F is pressed, and
// another when G is, each on a channel of its own, as plainly as SDL allows.
// Its audio device stays open.
// Usage: bench_bare_sdl_sound BUFFER_FRAMES F_FILE F_LEVEL G_FILE G_LEVEL
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s BUFFER_FRAMES F_FILE F_LEVEL G_FILE G_LEVEL\n", argv[0]);
        return 2;
    }
    const int frames = std::atoi(argv[1]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, frames) != 0) {
        std::fprintf(stderr, "SDL_mixer: %s\n", Mix_GetError());
        return 1;
    }
    Mix_Chunk* chunks[2] = {};
    for (int i = 0; i < 2; ++i) {
        chunks[i] = Mix_LoadWAV(argv[2 + 2 * i]);
        if (!chunks[i]) {
            std::fprintf(stderr, "SDL_mixer: %s\n", Mix_GetError());
            return 1;
        }
        Mix_VolumeChunk(chunks[i], int(std::lround(std::atof(argv[3 + 2 * i]) * MIX_MAX_VOLUME)));
    }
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
                Mix_PlayChannel(0, chunks[0], 0);
            else if (event.key.keysym.sym == SDLK_g)
                Mix_PlayChannel(1, chunks[1], 0);
        }
    }
    for (Mix_Chunk* chunk : chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
