#pragma once
// The board's part of a kept game, as the board model holds it. Looked at every frame, so it
// reuses the storage of the game it fills.
#include "game/board/kept/kept_game.h"
#include "game/board/model/board_model.h"
#include "game/levels/level_info.h"

namespace tessaro {

// Level, map, every tile's map place (from `built`, in board order) and picture, the tray, the
// picks, the cleared tiles and the status; the rest of `into` is left as it is.
void SnapshotBoard(const BoardModel& board, const LevelInfo& built, KeptGame& into);

}  // namespace tessaro
