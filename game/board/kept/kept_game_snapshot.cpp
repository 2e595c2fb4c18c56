/*
 * Copies a board's state into a kept game by walking the level's positions in step with the
 * board's tile indices, so that entry n of the tile list is board tile n.
 */
#include "game/board/kept/kept_game_snapshot.h"

namespace tessaro {
namespace {

KeptGame::Status KeptStatus(BoardModel::Status status) {
    switch (status) {
        case BoardModel::Status::WON: return KeptGame::Status::WON;
        case BoardModel::Status::LOST: return KeptGame::Status::LOST;
        case BoardModel::Status::PLAYING: break;
    }
    return KeptGame::Status::PLAYING;
}

}  // namespace

void SnapshotBoard(const BoardModel& board, const LevelInfo& built, KeptGame& into) {
    into.level = built.Level;
    into.map = built.Map;
    into.tiles.clear();
    into.tray = board.tray();
    into.picks = board.pickOrder();
    into.cleared.clear();
    int i = 0;
    for (const LayerInfo& layer : built.LayerInfos)
        for (const Vector3Int& at : layer.TilePosition) {
            // Leaves only the inner loop; i stays put, so later layers add nothing either.
            if (i >= board.size()) break;
            into.tiles.push_back({layer.LayerId, at, board.tile(i).picture});
            if (board.place(i) == BoardModel::Place::CLEARED) into.cleared.push_back(i);
            ++i;
        }
    into.status = KeptStatus(board.status());
}

}  // namespace tessaro
