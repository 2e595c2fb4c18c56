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

}  // namespace tessaro::play_templates
