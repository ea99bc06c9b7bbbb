// The reference for the program's start-up: the least an SDL2 program does to
// show a frame in the game's window. Same size, flags, hints and renderer
// choice as pal::sdl::Desktop; one cleared frame, then it quits. With
// --one-triangle the frame also holds one blended triangle from a small
// texture: what drawing anything at all costs a software GL (its shader
// compiler paged in), the second reference for the game's peak memory.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void drawOneTriangle(SDL_Renderer* renderer) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 16, 16);
    if (!texture) return;
    const std::vector<Uint32> pixels(16 * 16, 0x80ffffffu);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 16 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Vertex corners[3] = {{{10, 10}, {255, 0, 0, 255}, {0, 0}},
                                   {{200, 10}, {0, 255, 0, 128}, {1, 0}},
                                   {{10, 300}, {0, 0, 255, 255}, {0, 1}}};
    SDL_RenderGeometry(renderer, texture, corners, 3, nullptr, 0);
    SDL_DestroyTexture(texture);
}

}  // namespace

int main(int argc, char** argv) {
    const bool oneTriangle = argc > 1 && std::strcmp(argv[1], "--one-triangle") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_Window* window = SDL_CreateWindow("Palomerra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "minimal_sdl_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
    SDL_RenderClear(renderer);
    if (oneTriangle) drawOneTriangle(renderer);
    SDL_RenderPresent(renderer);
    std::fputs("[palomerra info] first frame shown\n", stdout);  // as the game says it
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
