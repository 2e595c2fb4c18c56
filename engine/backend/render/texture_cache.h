#pragma once
// Pictures decoded once with SDL_image and kept as textures of one renderer.
#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the file could not be read
        int width = 0, height = 0;
    };
    // A file that cannot be decoded is reported once and then skipped.
    const Entry& Get(const std::string& file);
    void Clear() { textures_.clear(); }

private:
    struct Slot {
        TexturePtr owned;
        Entry entry;
    };
    SDL_Renderer* renderer_;
    std::map<std::string, Slot> textures_;
};

}  // namespace engine
