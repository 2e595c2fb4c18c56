// The game in progress survives the app being closed, killed or its tab discarded: it is kept
// as it changes, and the next start of the stage takes it up at rest (no deal, no entrance
// flight) when it belongs to the level the record says is being played. A kept game that does
// not fit its map, its level or the rules is set aside with one warning and a new game starts.
#include <optional>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/board/game_layer.h"
#include "game/board/hand.h"
#include "game/board/kept/kept_game_check.h"
#include "game/board/kept/kept_game_snapshot.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/levels/board_trim.h"
#include "game/levels/level_controller.h"
#include "game/services/ads_controller.h"
#include "game/ui/lose.h"
#include "game/ui/ui_play.h"
#include "game/ui/win.h"

namespace tessaro {

void PlayController::Start() {
    if (!TakeUpKeptGame()) StartGame();
}

bool PlayController::TakeUpKeptGame() {
    std::optional<KeptGame> kept = _keptStore.Take();
    if (!kept || !LevelController) return false;
    const auto& data = Preference::Instance().DataGame;
    KeptGameRules rules;
    rules.level = data.CurrentLevel;
    rules.maxRevives = Lose::MAX_REVIVES_PER_GAME;
    rules.traySlots = MAX_PICK_TILES;
    rules.tutorialDone = data.TutDone;
    LevelInfo level;
    if (kept->level == data.CurrentLevel) {
        std::string problem;
        auto onMap = LevelController->LoadLevelOnMap(kept->level, kept->map, problem);
        if (!onMap) {
            _keptStore.SetAside(problem);
            return false;
        }
        level = std::move(*onMap);
        // The board is built from the positions the deal kept.
        TrimToTriples(level.LayerInfos, level.Level);
        rules.layers = level.LayerInfos;
    }
    if (auto problem = KeptGameProblem(*kept, rules)) {
        _keptStore.SetAside(*problem);
        return false;
    }
    RebuildGame(*kept, level);
    return true;
}

void PlayController::RebuildGame(const KeptGame& kept, const LevelInfo& built) {
    ResetGame();
    std::vector<char> cleared(kept.tiles.size(), 0);
    for (int i : kept.cleared) cleared[std::size_t(i)] = 1;
    std::vector<TileItem*> byIndex;
    byIndex.reserve(kept.tiles.size());
    std::size_t index = 0;
    for (const LayerInfo& layerInfo : built.LayerInfos) {
        GameLayer* layer = NewLayer(layerInfo);
        if (!layer) return;
        std::vector<std::optional<std::int32_t>> pictures;
        for (std::size_t k = 0; k < layerInfo.TilePosition.size(); ++k, ++index)
            pictures.push_back(cleared[index] ? std::nullopt : std::optional(kept.tiles[index].picture));
        const std::vector<TileItem*> placed = layer->PlaceTiles(layerInfo, this, pictures);
        byIndex.insert(byIndex.end(), placed.begin(), placed.end());
        GameLayers.emplace_back(layer);
    }
    _built = built;
    std::vector<std::int32_t> pictures;
    for (std::size_t i = 0; i < kept.tiles.size(); ++i) {
        pictures.push_back(kept.tiles[i].picture);
        TileItem* tile = i < byIndex.size() ? byIndex[i] : nullptr;
        if (tile) tile->SetBoardIndex(int(i));
        _tiles.emplace_back(tile);
    }
    // Places as the simulator's boards have them; then the tray and the cleared tiles.
    const BoardModel dealt = BoardModel::FromLevel(_built, pictures);
    std::vector<ModelTile> tiles;
    for (int i = 0; i < dealt.size(); ++i) tiles.push_back(dealt.tile(i));
    _board = BoardModel::InPlay(std::move(tiles), kept.tray, kept.picks, kept.cleared);

    for (std::size_t slot = 0; slot < kept.tray.size(); ++slot) {
        TileItem* tile = TileAt(kept.tray[slot]);
        if (!tile) continue;
        tile->LeaveBoard();
        engine::SceneObject* o = tile->object();
        if (PickedBoard) o->SetParent(PickedBoard.get(), false);
        o->SetLocalPosition(TraySlot(int(slot)));
        o->SetAsLastSibling();
        tile->Picked = true;
    }
    ShowTray();

    TotalTile = std::int32_t(kept.tiles.size());
    CompleteTile = std::int32_t(kept.cleared.size());
    if (UiPlay && TotalTile > 0) UiPlay->ShowProgressAtRest(float(CompleteTile) / float(TotalTile));
    NumRevive = kept.revives;
    MGameStatus = kept.status == KeptGame::Status::PLAYING ? GameStatus::PLAYING : GameStatus::GAMEOVER;
    ShowTutorialPointer();
    CheckPickable();
    if (auto* ads = GameController::AdsController) ads->SetBannerShow(true);
    const bool tutDone = Preference::Instance().DataGame.TutDone;
    ShowBoosters(tutDone && kept.boosters);
    if (TextTut) TextTut->SetActive(!tutDone);
    RefreshTheme();
    if (UiPlay && kept.status == KeptGame::Status::WON && UiPlay->Win) UiPlay->Win->Show();
    if (UiPlay && kept.status == KeptGame::Status::LOST && UiPlay->Lose) UiPlay->Lose->Show(false);
    _keptStatus = kept.status;
    engine::Log::Debug("level {}: the kept game is taken up ({} on the board, {} in the tray)", built.Level + 1,
                      _board.boardCount(), _board.tray().size());
}

void PlayController::SnapshotInto(KeptGame& game) const {
    SnapshotBoard(_board, _built, game);
    game.revives = NumRevive;
    game.tutorial = !Preference::Instance().DataGame.TutDone;
    game.boosters = _boostersShown;
}

void PlayController::KeepGame(bool now) {
    if (_board.size() == 0) return;
    SnapshotInto(_snapshot);
    // A new game, a win and a loss are written at once.
    now = now || _newGame || _snapshot.status != _keptStatus;
    _newGame = false;
    _keptStatus = _snapshot.status;
    _keptStore.Keep(_snapshot, now);
}

void PlayController::Update() { KeepGame(false); }

void PlayController::OnApplicationPause(bool /*paused*/) { KeepGame(true); }

void PlayController::OnApplicationQuit() { KeepGame(true); }

}  // namespace tessaro
