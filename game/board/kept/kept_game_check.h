#pragma once
// Whether a kept game can be played on: it belongs to the level the player is at, its tiles are
// the positions its map builds, its pictures are dealt ones, and its tray, picks, cleared tiles,
// status and revives describe a game the rules can reach. Anything else would be a wrong board.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/kept/kept_game.h"
#include "game/levels/level_info.h"

namespace tessaro {

struct KeptGameRules {
    std::int32_t level = 0;            // the level the record says is being played
    std::vector<LayerInfo> layers;     // the board the kept game's map builds, trimmed as dealt
    std::int32_t pictures = 40;        // pictures are below this
    std::int32_t maxRevives = 2;       // revives one game may use
    int traySlots = 7;
    bool tutorialDone = false;         // the record's flag
};

// What is wrong, or none.
std::optional<std::string> KeptGameProblem(const KeptGame& game, const KeptGameRules& rules);

}  // namespace tessaro
