/*
 * Builds resource paths from theme and picture numbers; only Preload checks the theme's range, the
 * path builders take any number.
 */
#include "game/core/theme_art.h"

#include "engine/resources/picture_requests.h"

namespace tessaro::theme_art {

std::string Icon(int theme, int picture) {
    return "Sprites/Icons/" + std::to_string(theme) + "/" + std::to_string(picture);
}
std::string Face(int theme) { return "Sprites/Tiles/Face" + std::to_string(theme); }
std::string Background(int theme) { return "Sprites/Backgrounds/Bg" + std::to_string(theme); }

std::vector<std::string> Tiles(int theme) {
    std::vector<std::string> tiles{Face(theme), DEPTH, DIM};
    // Icons count from 0: theme 2 ends at Sprites/Icons/2/39, making 43 paths in all.
    for (int i = 0; i < PICTURES_PER_THEME; ++i) tiles.push_back(Icon(theme, i));
    return tiles;
}

void Preload(int theme) {
    if (theme < 0 || theme >= THEME_COUNT) return;
    engine::PictureRequests::Preload(Tiles(theme));
    // Requested apart from the tiles so that it stays out of their shared texture.
    engine::PictureRequests::Preload({Background(theme)});
}

}  // namespace tessaro::theme_art
