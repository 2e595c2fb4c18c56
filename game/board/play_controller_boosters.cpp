// The boosters (Undo, Help, Refresh) and the revive. A stock is spent only when the booster
// acts; an empty stock opens the free-gift dialog instead.
#include <algorithm>

#include "engine/scene/scene_object.h"
#include "game/board/game_layer.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/levels/level_controller.h"
#include "game/ui/dialog_manager.h"

namespace tessaro {

void PlayController::OpenFreeGift() {
    auto* dialogs = GameController::DialogManager;
    if (!dialogs) return;
    if (auto* gift = dialogs->DialogFreeGift()) gift->Show();
}

void PlayController::UndoLastPick() {
    TileItem* t = ListPickTilesO.back().get();
    ListPickTilesO.pop_back();
    if (!t) return;
    t->Undo();
    std::erase(ListPickTiles, engine::Ref<TileItem>(t));
}

void PlayController::Undo() {
    auto& data = Preference::Instance().DataGame;
    if (data.NumUndo <= 0) {
        OpenFreeGift();
        return;
    }
    if (ListPickTilesO.empty()) return;
    UndoLastPick();
    RePosListPick(0);
    data.NumUndo -= 1;
}

void PlayController::_Undo() {
    for (int n = 0; n < 3 && !ListPickTilesO.empty(); ++n) UndoLastPick();
    RePosListPick(0);
}

void PlayController::RefreshBoard() {
    auto& data = Preference::Instance().DataGame;
    if (data.NumRefresh <= 0) {
        OpenFreeGift();
        return;
    }
    const std::vector<TileItem*> tiles = GetAllFreePickTile();
    std::vector<std::int32_t> pictures;
    pictures.reserve(tiles.size());
    for (TileItem* t : tiles) pictures.push_back(t->IconId);
    const std::int32_t n = std::int32_t(tiles.size());
    const std::vector<std::int32_t> perm = LevelController::RandomNumbers(n, n);
    for (std::size_t i = 0; i < tiles.size() && i < perm.size(); ++i)
        tiles[i]->SetIdIcon(pictures[std::size_t(perm[i])]);
    data.NumRefresh -= 1;
}

void PlayController::Help() {
    auto& data = Preference::Instance().DataGame;
    if (data.NumHelp <= 0) {
        OpenFreeGift();
        return;
    }
    std::vector<TileItem*> collected;
    int target = -1;
    std::size_t wanted = 0;
    if (!ListPickTiles.empty()) {
        for (std::size_t k = 0; k + 1 < ListPickTiles.size(); ++k) {
            if (ListPickTiles[k] && ListPickTiles[k + 1] && ListPickTiles[k]->IconId == ListPickTiles[k + 1]->IconId) {
                target = ListPickTiles[k]->IconId;
                wanted = 1;
                break;
            }
        }
        if (wanted == 0 && ListPickTiles[0]) {
            target = ListPickTiles[0]->IconId;
            wanted = 2;
        }
    } else {
        // The last board tile in layer order gives the picture and is picked first.
        const std::vector<TileItem*> board = GetAllFreePickTile();
        if (!board.empty()) {
            collected.push_back(board.back());
            target = board.back()->IconId;
            wanted = 3;
        }
    }
    if (wanted == 0 || ListPickTiles.size() + wanted > std::size_t(MAX_PICK_TILES)) return;
    // After the game has ended a pick does nothing, so nothing is spent either.
    if (MGameStatus != GameStatus::PLAYING) return;

    for (TileItem* t : GetAllFreePickTile()) {
        if (collected.size() >= wanted) break;
        if (t->IconId == target && std::find(collected.begin(), collected.end(), t) == collected.end())
            collected.push_back(t);
    }
    if (collected.empty()) return;
    for (TileItem* t : collected) {
        t->SetPickable(true);
        PickTile(t);
    }
    data.NumHelp -= 1;
}

void PlayController::Revive() {
    _Undo();
    RefreshBoard();
    MGameStatus = GameStatus::PLAYING;
    NumRevive += 1;
    Preference::Instance().DataGame.NumRevive += 1;
}

}  // namespace tessaro
