#pragma once
// A picture loaded from the resource folders, by path without extension ("Sprites/Tiles/fruit_00").
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct SpriteData {
    std::string path;       // resource path without extension
    std::string file;       // the file on disk
    int width = 0;          // pixels
    int height = 0;
    Rect region{};          // the part of the file used (the whole file when width/height are 0)
    float border[4] = {0, 0, 0, 0};  // nine-slice borders in pixels: left, bottom, right, top
};

using Sprite = std::shared_ptr<const SpriteData>;

// Loads (and caches) a picture; null, with a log line, when it is missing or unreadable.
Sprite LoadSprite(const std::string& path);
// The same picture with nine-slice borders.
Sprite WithBorder(const Sprite& s, float left, float bottom, float right, float top);
void ClearSpriteCache();

}  // namespace engine
