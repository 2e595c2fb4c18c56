#include "engine/ui/sprite.h"

#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/resources/picture_check.h"
#include "engine/resources/later_files.h"
#include "engine/resources/picture_header.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Every lookup is remembered, misses included, so a missing picture is reported once.
std::map<std::string, Sprite, std::less<>>& Cache() {
    static std::map<std::string, Sprite, std::less<>> cache;
    return cache;
}

Sprite Read(const std::string& path) {
    auto file = Resources::FindPicture(path);
    if (!file) return nullptr;  // Resources reports the missing picture
    // A picture still on its way has its size from the index; it is drawn once it is here.
    auto size = LaterFiles::PendingPictureSize(file->string());
    if (!size) {
        if (auto refusal = PictureRefusal(*file)) {
            Log::Warn("sprite '{}' unreadable ({}): {}; a plain rectangle is drawn instead", path, file->string(),
                      *refusal);
            return nullptr;
        }
        size = ReadPngSize(*file);
    }
    auto data = std::make_shared<SpriteData>();
    data->path = path;
    data->file = file->string();
    data->width = size->width;
    data->height = size->height;
    data->region = Rect{0, 0, float(size->width), float(size->height)};
    return data;
}

}  // namespace

Sprite LoadSprite(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    Sprite s = Read(path);
    cache.emplace(path, s);
    return s;
}

Sprite WithBorder(const Sprite& s, float left, float bottom, float right, float top) {
    if (!s) return nullptr;
    // The cached record is shared by its users, so borders go on a copy, which is not cached
    // itself.
    auto copy = std::make_shared<SpriteData>(*s);
    copy->border[0] = left;
    copy->border[1] = bottom;
    copy->border[2] = right;
    copy->border[3] = top;
    return copy;
}

// Sprites already handed out stay valid through their shared pointers; later loads read the files
// again, earlier misses included.
void ClearSpriteCache() { Cache().clear(); }

}  // namespace engine
