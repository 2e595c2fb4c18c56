#include "engine/backend/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {

void TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

const TextureCache::Entry& TextureCache::Get(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second.entry;
    Slot slot;
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // One pixel format for every picture: the software renderer's triangle filler crashes on
        // 24-bit textures, and 32-bit ones blend alike on every renderer.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (surface) {
        slot.owned.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        slot.entry = {slot.owned.get(), surface->w, surface->h};
        SDL_FreeSurface(surface);
        if (slot.owned) {
            SDL_SetTextureBlendMode(slot.owned.get(), SDL_BLENDMODE_BLEND);
            // Pictures are drawn at every size: smooth scaling in the window and in screenshots alike.
            SDL_SetTextureScaleMode(slot.owned.get(), SDL_ScaleModeLinear);
        }
        else Log::Warn("cannot make a texture of '{}': {}", file, SDL_GetError());
    } else {
        Log::Warn("cannot read picture '{}': {}", file, IMG_GetError());
    }
    if (!slot.owned) slot.entry = {};
    return textures_.emplace(file, std::move(slot)).first->second.entry;
}

}  // namespace engine
