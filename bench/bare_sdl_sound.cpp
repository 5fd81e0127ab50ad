// The baseline of bench_sound_latency: a bare SDL program with a window of
// its own that plays a sound file on SDL2_mixer when F is pressed, on one
// channel, as plainly as SDL allows.
// Usage: bench_bare_sdl_sound FILE BUFFER_FRAMES LEVEL
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE BUFFER_FRAMES LEVEL\n", argv[0]);
        return 2;
    }
    const int frames = std::atoi(argv[2]);
    const double level = std::atof(argv[3]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, frames) != 0) {
        std::fprintf(stderr, "SDL_mixer: %s\n", Mix_GetError());
        return 1;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(argv[1]);
    if (!chunk) {
        std::fprintf(stderr, "SDL_mixer: %s\n", Mix_GetError());
        return 1;
    }
    Mix_VolumeChunk(chunk, int(std::lround(level * MIX_MAX_VOLUME)));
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
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_f && !event.key.repeat)
            Mix_PlayChannel(0, chunk, 0);
    }
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
