#pragma once
// Text drawn by SDL_ttf into textures. A texture is kept per (text, font, pixel size, wrap width,
// colour, outline) and made again only when one of these changes; the alpha is applied when it
// is drawn, so fades do not re-render glyphs. Textures unused for a while are freed, and so are
// the fonts (each size open holds its own glyph cache) that rendered nothing for a while.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/backend/render/texture_cache.h"
#include "engine/ui/graphic.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextKey {
    std::string text, fontFile;
    int pixelSize = 0;
    int wrapWidth = 0;  // pixels; 0 = only at line breaks
    int align = 0;      // 0 left, 1 centre, 2 right
    std::uint32_t rgb = 0;
    int outline = 0;  // pixels
    std::uint32_t outlineRgba = 0;
    auto Tie() const { return std::tie(text, fontFile, pixelSize, wrapWidth, align, rgb, outline, outlineRgba); }
    bool operator<(const TextKey& o) const { return Tie() < o.Tie(); }
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;  // null for empty text or a missing font
        int width = 0, height = 0;
    };
    const Entry& Get(const TextKey& key);
    // Frees textures not used in the last `frames` calls of EndFrame, and closes fonts that
    // rendered nothing in the last kFontIdleFrames.
    void EndFrame(int frames = 300);
    static constexpr std::uint64_t kFontIdleFrames = 600;
    std::size_t fontsOpen() const { return fonts_.size(); }
    void Clear() {
        texts_.clear();
        fonts_.clear();
    }
    std::size_t size() const { return texts_.size(); }
    // What the text textures held take on the device: four bytes a texel.
    std::size_t bytes() const;
    // How many times glyphs were rendered (tests check the cache actually caches).
    std::uint64_t renders() const { return renders_; }

private:
    struct FontDeleter {
        void operator()(TTF_Font* f) const;
    };
    TTF_Font* Font(const std::string& file, int pixelSize, int outline);
    struct Slot {
        TexturePtr owned;
        Entry entry;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    struct OpenFont {
        std::unique_ptr<TTF_Font, FontDeleter> font;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int>, OpenFont> fonts_;
    std::map<TextKey, Slot> texts_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
};

}  // namespace engine
