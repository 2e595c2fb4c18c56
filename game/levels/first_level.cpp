/*
 * Checks that the fixed pictures fit a map by laying them over its tiles in layer and position
 * order.
 */
#include "game/levels/first_level.h"

#include "game/levels/level_data.h"

namespace tessaro {

std::optional<std::string> FirstLevelProblem(const std::vector<LayerInfo>& layers) {
    int total = level_data::CountTiles(layers);
    if (total != int(FIRST_LEVEL_PICTURES.size()))
        return "the first level's map holds " + std::to_string(total) + " tiles; its fixed pictures need exactly " +
               std::to_string(FIRST_LEVEL_PICTURES.size());
    // Runs on across layers without a reset; the total checked above keeps it below 27. With nine
    // tiles a layer, the second layer covers indexes 9 to 17, where picture 0 stands at 9, 10 and
    // 11.
    std::size_t index = 0;
    int tutorialTiles = 0;
    for (const auto& layer : layers) {
        for (std::size_t i = 0; i < layer.TilePosition.size(); ++i, ++index)
            if (layer.LayerId == TUTORIAL_LAYER && FIRST_LEVEL_PICTURES[index] == TUTORIAL_PICTURE) ++tutorialTiles;
    }
    if (tutorialTiles != 3)
        return "the first level's layer 1 gets " + std::to_string(tutorialTiles) +
               " tiles of picture 0 from the fixed pictures; the tutorial needs exactly 3";
    return std::nullopt;
}

}  // namespace tessaro
