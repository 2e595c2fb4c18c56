#pragma once
// The templates the board creates its objects from: a tile, a layer and the win effect. Each is
// a layout file plus the code below that attaches and wires its components.
namespace tessaro::play_templates {

inline constexpr const char* GAME_TILE = "Layouts/Templates/GameTile";
inline constexpr const char* GAME_LAYER = "Layouts/Templates/GameLayer";
inline constexpr const char* WIN_EFFECT = "Layouts/Templates/WinEffect";

// Picture paths of the tile art and the effect.
inline constexpr int THEME_COUNT = 6;
inline constexpr int PICTURES_PER_THEME = 40;
inline constexpr int BURST_FRAMES = 8;

void RegisterBoardTemplates();

}  // namespace tessaro::play_templates
