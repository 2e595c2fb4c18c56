/*
 * Turns a text key into a texture by rendering its glyphs on a miss and handing back the stored
 * entry on a hit. Texts and fonts are stamped with a shared frame counter, which EndFrame advances
 * before dropping what has been idle too long. A font is stamped only when a text is rendered with
 * it, so it can close while textures made from it stay in use.
 */
#include "engine/backend/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <set>

#include "engine/core/log.h"

namespace engine {
namespace {

SDL_Color ToSdl(std::uint32_t rgba) {
    return {Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)};
}

SurfacePtr RenderLines(TTF_Font* font, const std::string& text, SDL_Color color, int wrapWidth) {
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, Uint32(wrapWidth)));
}

}  // namespace

void TextCache::FontDeleter::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

TextCache::~TextCache() {
    texts_.clear();
    fonts_.clear();
}

// The outline width is part of the key because it is set on the font itself: body and outline need
// separate handles. A failed open is stored as null, so later calls return null without trying the
// file again.
TTF_Font* TextCache::Font(const std::string& file, int pixelSize, int outline) {
    auto key = std::make_tuple(file, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font.get();
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        static std::set<std::string> reported;
        if (reported.insert(file).second) Log::Warn("cannot open font '{}': {}", file, TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    return fonts_.emplace(key, OpenFont{std::unique_ptr<TTF_Font, FontDeleter>(font), frame_}).first->second.font.get();
}

// The reference points into a map node: other insertions leave it valid, but EndFrame or Clear may
// erase it. Failures are kept as empty entries too, and are not retried while they keep being
// asked for.
const TextCache::Entry& TextCache::Get(const TextKey& key) {
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.entry;
    }
    Slot slot;
    slot.lastUsed = frame_;
    TTF_Font* body = key.text.empty() ? nullptr : Font(key.fontFile, key.pixelSize, 0);
    if (body) {
        ++renders_;
        int ttfAlign = key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER : key.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                 : TTF_WRAPPED_ALIGN_LEFT;
        TTF_SetFontWrappedAlign(body, ttfAlign);
        // Alpha is forced to opaque: 0x336699 becomes 0x336699ff.
        SDL_Color rgb = ToSdl(key.rgb << 8 | 0xff);
        SurfacePtr surface = RenderLines(body, key.text, rgb, key.wrapWidth);
        if (surface && key.outline > 0) {
            // The outline is the same text drawn with thicker glyphs, under the body.
            if (TTF_Font* thick = Font(key.fontFile, key.pixelSize, key.outline)) {
                TTF_SetFontWrappedAlign(thick, ttfAlign);
                // Leaves room for the outline on both sides: a wrap of 200 with outline 2 gives
                // 204. Zero must stay zero, or wrapping would be switched on.
                int wrap = key.wrapWidth > 0 ? key.wrapWidth + 2 * key.outline : 0;
                SurfacePtr under = RenderLines(thick, key.text, ToSdl(key.outlineRgba), wrap);
                if (under) {
                    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
                    // Shifts the body in by the outline's width, so the border shows on the left
                    // and top as well.
                    SDL_Rect at{key.outline, key.outline, surface->w, surface->h};
                    SDL_BlitSurface(surface.get(), nullptr, under.get(), &at);
                    // From here the size stored in the entry is that of the outlined picture.
                    surface = std::move(under);
                }
            }
        }
        if (surface) {
            slot.owned.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            if (slot.owned) {
                SDL_SetTextureBlendMode(slot.owned.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(slot.owned.get(), SDL_ScaleModeLinear);
                slot.entry = {slot.owned.get(), surface->w, surface->h};
            }
        }
    }
    return texts_.emplace(key, std::move(slot)).first->second.entry;
}

std::size_t TextCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [key, slot] : texts_) total += std::size_t(slot.entry.width) * std::size_t(slot.entry.height) * 4;
    return total;
}

void TextCache::EndFrame(int frames) {
    ++frame_;
    // With 300 frames, a text last used at frame 10 survives when the counter reaches 310 and goes
    // at 311.
    std::erase_if(texts_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > std::uint64_t(frames); });
    // A font that could not be opened stays, so that it is reported once.
    std::erase_if(fonts_, [&](const auto& kv) { return kv.second.font && frame_ - kv.second.lastUsed > kFontIdleFrames; });
}

}  // namespace engine
