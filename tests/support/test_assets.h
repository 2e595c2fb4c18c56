/*
 * Gives backend tests a temporary resource root and lets them check image files pixel by pixel.
 * TestAssets owns the folder through TempAssets and writes generated PNG sprites into it, while
 * the Picture class loads an image from a path and hands out its colours. The folder goes with the
 * TestAssets object, so files in it must be loaded before that.
 */
#pragma once
// A throwaway assets folder for backend tests: pictures drawn pixel by pixel, a real font.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/temp_folder.h"

namespace backend_test {

inline constexpr const char* kSystemFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

class TestAssets {
public:
    TestAssets() : assets_("backend") {
        std::filesystem::create_directories(root() / "Fonts");
        std::filesystem::create_directories(root() / "Sprites");
        std::filesystem::create_directories(root() / "Levels");
        // A machine without this font still gets the folders; hasFont() tells a test whether the
        // copy is there.
        if (std::filesystem::exists(kSystemFont))
            std::filesystem::copy_file(kSystemFont, root() / "Fonts" / "Comfortaa-Bold.ttf");
    }

    const std::filesystem::path& root() const { return assets_.root(); }
    bool hasFont() const { return std::filesystem::exists(root() / "Fonts" / "Comfortaa-Bold.ttf"); }

    // Writes Sprites/<name>.png of w x h pixels; pixel(x, y) gives 0xRRGGBBAA, y down from the top.
    void Picture(const std::string& name, int w, int h, const std::function<Uint32(int, int)>& pixel) {
        // RGBA8888 is a packed format, so 0xFF0000FF is stored unchanged and means opaque red on
        // either byte order.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = pixel(x, y);
        IMG_SavePNG(s, (root() / "Sprites" / (name + ".png")).string().c_str());
        SDL_FreeSurface(s);
    }

private:
    testing_support::TempAssets assets_;
};

// Reads a PNG back for pixel checks.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.string().c_str())) {
            // RGBA32 fixes the order of the bytes in memory as R, G, B, A, which At() relies on.
            surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // Call it only when ok() and with a point inside the picture. Rows are pitch bytes apart: with
    // pitch 40, At(3, 2) reads from byte 2 * 40 + 3 * 4 = 92.
    SDL_Color At(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace backend_test
