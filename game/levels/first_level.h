#pragma once
// The first level is the guided tutorial: its 27 tiles get fixed pictures in board order, and
// the tutorial lets the player pick only the picture-0 tiles of layer 1.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/level_info.h"

namespace tessaro {

inline constexpr std::array<std::int32_t, 27> FIRST_LEVEL_PICTURES = {
    2, 1, 2, 1, 0, 2, 0, 1, 0, 0, 0, 0, 2, 1, 2, 2, 1, 2, 0, 2, 1, 1, 1, 1, 0, 0, 2};

inline constexpr std::int32_t TUTORIAL_LAYER = 1;
inline constexpr std::int32_t TUTORIAL_PICTURE = 0;

// The pictures a game of `level` is played with: the first level's fixed ones in place of the
// deal, every other level's deal as it is. The play controller and the simulator both deal so.
inline void UseFirstLevelPictures(const LevelInfo& level, std::vector<std::int32_t>& dealt) {
    if (level.Level == 0) dealt.assign(FIRST_LEVEL_PICTURES.begin(), FIRST_LEVEL_PICTURES.end());
}

// Why these layers cannot carry the tutorial, or none: the fixed pictures need exactly 27
// positions, and the tutorial must end with one triple, so layer 1 must receive exactly three
// picture-0 tiles.
std::optional<std::string> FirstLevelProblem(const std::vector<LayerInfo>& layers);

}  // namespace tessaro
