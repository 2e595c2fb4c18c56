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

void PlayController::ShowSentBack(const std::vector<int>& tiles) {
    for (int i : tiles)
        if (TileItem* t = TileAt(i)) t->Undo();
    ShowTray();
    RePosListPick(0);
    // The tiles they will cover again are covered from now on in the model: dimmed at once, so
    // that no tap the model refuses is offered while they fly (their landing checks again).
    if (!tiles.empty()) CheckPickable();
}

void PlayController::Undo() {
    auto& data = Preference::Instance().DataGame;
    if (data.NumUndo <= 0) {
        OpenFreeGift();
        return;
    }
    const int back = _board.UndoPick();
    if (back < 0) return;
    ShowSentBack({back});
    data.NumUndo -= 1;
}

void PlayController::_Undo() { ShowSentBack(_board.Revive()); }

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
            t->ShowPicture(_board.tile(i).picture);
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
    // After the game has ended a pick does nothing, so nothing is spent either.
    if (MGameStatus != GameStatus::PLAYING) return;
    const std::vector<BoardModel::Outcome> picks = _board.Help();
    if (picks.empty()) return;
    for (const auto& pick : picks) {
        TileItem* t = TileAt(pick.tile);
        if (!t) continue;
        // Covered tiles too: undimmed on the way.
        t->SetPickable(true);
        ShowPick(t, pick);
    }
    data.NumHelp -= 1;
}

void PlayController::Revive() {
    // The model's revive sends the tiles back and resumes; the board shows it in this order.
    _Undo();
    RefreshBoard();
    MGameStatus = GameStatus::PLAYING;
    NumRevive += 1;
    Preference::Instance().DataGame.NumRevive += 1;
}

}  // namespace tessaro
