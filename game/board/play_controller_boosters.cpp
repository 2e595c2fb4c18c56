// The boosters (Undo, Help, Refresh) and the revive. The board model chooses what a booster
// does; a stock is spent only when it acts, and an empty stock opens the free-gift dialog.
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
    const int i = _board.UndoPick();
    if (i < 0) return;
    ShowTray();
    if (TileItem* t = TileAt(i)) t->Undo();
}

void PlayController::Undo() {
    auto& data = Preference::Instance().DataGame;
    if (data.NumUndo <= 0) {
        OpenFreeGift();
        return;
    }
    if (_board.pickOrder().empty()) return;
    UndoLastPick();
    RePosListPick(0);
    data.NumUndo -= 1;
}

void PlayController::_Undo() {
    for (int n = 0; n < BoardModel::REVIVE_UNDOS; ++n) UndoLastPick();
    RePosListPick(0);
}

void PlayController::RefreshBoard() {
    auto& data = Preference::Instance().DataGame;
    if (data.NumRefresh <= 0) {
        OpenFreeGift();
        return;
    }
    const std::vector<int> tiles = _board.BoardTiles();
    const std::int32_t n = std::int32_t(tiles.size());
    _board.Reshuffle(LevelController::RandomNumbers(n, n));
    for (int i : tiles)
        if (TileItem* t = TileAt(i)) {
            t->SetIdIcon(_board.tile(i).picture);
            t->TurnOver();
        }
    data.NumRefresh -= 1;
}

void PlayController::Help() {
    auto& data = Preference::Instance().DataGame;
    if (data.NumHelp <= 0) {
        OpenFreeGift();
        return;
    }
    const std::vector<int> picks = _board.HelpTiles();
    if (picks.empty()) return;
    // After the game has ended a pick does nothing, so nothing is spent either.
    if (MGameStatus != GameStatus::PLAYING) return;
    for (int i : picks) {
        TileItem* t = TileAt(i);
        if (!t) continue;
        t->SetPickable(true);
        PickTile(t);
    }
    data.NumHelp -= 1;
}

void PlayController::Revive() {
    _Undo();
    RefreshBoard();
    _board.Resume();
    MGameStatus = GameStatus::PLAYING;
    NumRevive += 1;
    Preference::Instance().DataGame.NumRevive += 1;
}

}  // namespace tessaro
