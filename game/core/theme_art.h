#pragma once
// Where a tile theme's pictures live, and asking for them ahead: a theme's tiles (face, base, dim
// and icons: every picture a tile draws) share one texture so a whole board draws in one batch;
// its background is a picture of its own.
#include <string>
#include <vector>

namespace tessaro::theme_art {

inline constexpr int THEME_COUNT = 6;
inline constexpr int PICTURES_PER_THEME = 40;
inline constexpr const char* DIM = "Sprites/Tiles/Dim";
inline constexpr const char* DEPTH = "Sprites/Tiles/Depth";

std::string Icon(int theme, int picture);
std::string Face(int theme);
std::string Background(int theme);
// The face, the base, the dim and the icons of a theme.
std::vector<std::string> Tiles(int theme);

// Asks for the theme's pictures ahead of their first frame.
void Preload(int theme);

}  // namespace tessaro::theme_art
