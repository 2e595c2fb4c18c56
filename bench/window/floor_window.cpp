// The floor the window measurements compare with: a minimal SDL2 program that opens the same
// window as the game (540 x 960 points, resizable, HiDPI-aware, accelerated renderer with vsync)
// and either shows one still frame and sleeps (the memory floor), or draws N sprites every frame,
// moving, at 60 frames a second (the CPU floor per animated frame). The sprites are of one
// picture, or, with pages, the same-content screen (floor_screen.h): the game's pictures on its
// pages and its texts, N more quads from the last page.
//   tessaro-floor [--sprites N] [--seconds S] [--picture FILE.png]
//                 [--page A.png,B.png,... (again for each page) --detail D --font F.ttf --text SIZE:TEXT ...
//                  --moving A.png,... (the pictures a frame of play shows besides the tiles)]
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "floor_screen.h"

namespace {

// A comma-separated list.
std::vector<std::string> Files(const char* list) {
    std::vector<std::string> files;
    for (const char* at = list; *at;) {
        const char* comma = std::strchr(at, ',');
        files.emplace_back(at, comma ? std::size_t(comma - at) : std::strlen(at));
        at = comma ? comma + 1 : at + std::strlen(at);
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    int sprites = 0;
    double seconds = 10;
    std::string picture, font;
    std::vector<std::vector<std::string>> pages;
    std::vector<FloorScreen::Text> texts;
    std::vector<std::string> moving;
    float detail = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--sprites")) sprites = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--picture")) picture = argv[i + 1];
        else if (!std::strcmp(argv[i], "--detail")) detail = float(std::atof(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--font")) font = argv[i + 1];
        else if (!std::strcmp(argv[i], "--text")) {
            const std::string arg = argv[i + 1];
            const auto colon = arg.find(':');
            texts.push_back({arg.substr(colon == std::string::npos ? 0 : colon + 1), std::atoi(arg.c_str())});
        } else if (!std::strcmp(argv[i], "--page")) {
            pages.push_back(Files(argv[i + 1]));
        } else if (!std::strcmp(argv[i], "--moving")) {
            moving = Files(argv[i + 1]);
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* window = SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) return 1;
    SDL_Texture* texture = nullptr;
    if (!picture.empty()) {
        IMG_Init(IMG_INIT_PNG);
        texture = IMG_LoadTexture(renderer, picture.c_str());
    }
    std::unique_ptr<FloorScreen> screen;
    if (!pages.empty()) {
        screen = std::make_unique<FloorScreen>(renderer, pages, detail, font, texts, moving);
        if (!screen->ok()) return 1;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    auto elapsed = [&] { return double(SDL_GetPerformanceCounter() - start) / double(frequency); };
    long frames = 0;
    bool quit = false;
    auto draw = [&](double t) {
        SDL_SetRenderDrawColor(renderer, 40, 120, 60, 255);
        SDL_RenderClear(renderer);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (screen) screen->Draw(t, sprites);
        for (int i = 0; !screen && i < sprites; ++i) {
            // A grid of tile-sized sprites, each turning a little as the board's do while flying in.
            float x = float((i * 37) % std::max(w - 100, 1)), y = float((i * 53) % std::max(h - 100, 1));
            SDL_FRect dst{x + 20.0f * float(std::sin(t * 3 + i)), y, 100, 100};
            SDL_RenderCopyExF(renderer, texture, nullptr, &dst, 10.0 * std::sin(t + i), nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
        ++frames;
    };
    draw(0);
    while (!quit && elapsed() < seconds) {
        SDL_Event e;
        if (sprites == 0) {
            // At rest, as the game is: nothing to draw until something happens.
            if (SDL_WaitEventTimeout(&e, int(std::max(1.0, (seconds - elapsed()) * 1000.0))) && e.type == SDL_QUIT) quit = true;
            continue;
        }
        const double frameStart = elapsed();
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        draw(frameStart);
        const double left = 1.0 / 60.0 - (elapsed() - frameStart);
        if (left > 0) SDL_Delay(Uint32(left * 1000.0));
    }
    std::printf("frames %ld\n", frames);
    if (screen) std::printf("texture bytes %zu\n", screen->textureBytes());
    screen.reset();
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
