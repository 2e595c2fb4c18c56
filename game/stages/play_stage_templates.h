#pragma once
// The templates the board creates its objects from: a tile, a layer and the win effect. Each is
// a layout file plus the code below that attaches and wires its components.
#include "game/core/theme_art.h"

namespace tessaro::play_templates {

inline constexpr const char* GAME_TILE = "Layouts/Templates/GameTile";
inline constexpr const char* GAME_LAYER = "Layouts/Templates/GameLayer";
inline constexpr const char* WIN_EFFECT = "Layouts/Templates/WinEffect";

// The tile art (see theme_art) and the effect's frames.
inline constexpr int THEME_COUNT = theme_art::THEME_COUNT;
inline constexpr int PICTURES_PER_THEME = theme_art::PICTURES_PER_THEME;
inline constexpr int BURST_FRAMES = 8;

void RegisterBoardTemplates();
// Reads what the first tile built would read (the tile and layer layouts, every theme's tile
// picture headers), so that the Play stage's first frame does not: about 6 ms of file reads.
void PrepareBoardTemplates();

}  // namespace tessaro::play_templates
