// The pick tray: a tapped tile flies next to its equals, three alike side by side are cleared,
// seven without a triple lose the game, an empty board wins it. The board model decides the
// whole pick at once; here its outcome is shown, step by step.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/board/game_layer.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/services/analytics_controller.h"
#include "game/services/audio_controller.h"
#include "game/ui/lose.h"
#include "game/ui/ui_play.h"
#include "game/ui/win.h"

namespace tessaro {
namespace {

constexpr const char* EFFECT_TILE_CLEAN = "Audios/Effect/ss_tile_clean";
constexpr const char* EFFECT_GAME_WIN = "Audios/Effect/eff_connect_finish";
constexpr const char* EFFECT_GAME_LOSE = "Audios/Effect/lose";
constexpr float CLEAR_DELAY = 0.25f;
constexpr float CLEAR_SHRINK_TIME = 0.2f;
constexpr float WIN_STEP = 0.3f;

void PlaySound(const char* path) {
    if (auto* audio = GameController::AudioController) audio->PlayOneShot(path);
}

// Levels whose win is logged: every one of the first fifty, then every tenth.
bool LogsWin(int level) { return level < 50 || level % 10 == 0; }

}  // namespace

engine::Vector3 PlayController::TraySlot(int slot) {
    return {CELL_SIZE * float(slot) - 3 * CELL_SIZE, TRAY_SLOT_Y, 0};
}

void PlayController::PickTile(TileItem* tileItem) {
    if (MGameStatus != GameStatus::PLAYING || !tileItem || tileItem->Picked) return;
    // The tutorial lets its own tiles be taken, covered or not; otherwise only free ones.
    const auto reach = Preference::Instance().DataGame.TutDone ? BoardModel::Reach::FREE : BoardModel::Reach::TUTORIAL;
    ShowPick(tileItem, _board.Pick(IndexOf(tileItem), reach));
}

void PlayController::ShowPick(TileItem* tileItem, const BoardModel::Outcome& outcome) {
    if (!outcome.taken() || !tileItem) return;
    if (auto* audio = GameController::AudioController) audio->PlayHaptic();
    engine::SceneObject* o = tileItem->object();
    // A tile still flying in (or back after an undo) stops there and goes straight to the tray.
    tileItem->LeaveBoard();
    if (PickedBoard) o->SetParent(PickedBoard.get(), true);
    o->SetAsLastSibling();
    tileItem->Picked = true;
    const auto slot = std::min(std::size_t(outcome.slot), ListPickTiles.size());
    ListPickTiles.insert(ListPickTiles.begin() + std::ptrdiff_t(slot), engine::Ref<TileItem>(tileItem));
    ListPickTilesO.emplace_back(tileItem);

    RePosListPick(0);
    CheckListPick(outcome);
    CheckPickable();
    CheckGameWin(outcome);
    if (!Preference::Instance().DataGame.TutDone) TutorialStep();
}

void PlayController::RePosListPick(float delay) {
    for (std::size_t i = 0; i < ListPickTiles.size(); ++i) {
        TileItem* tile = ListPickTiles[i].get();
        if (!tile) continue;
        tile->SlideTo(TraySlot(int(i)), TRAY_MOVE_TIME, delay);
        tile->object()->SetAsLastSibling();
    }
}

void PlayController::CheckListPick(const BoardModel::Outcome& outcome) {
    if (outcome.cleared) {
        PlaySound(EFFECT_TILE_CLEAN);
        for (int i : *outcome.cleared) {
            TileItem* t = TileAt(i);
            if (!t) continue;
            if (t->GameLayer) std::erase(t->GameLayer->ListTile, engine::Ref<TileItem>(t));
            std::erase(ListPickTiles, engine::Ref<TileItem>(t));
            std::erase(ListPickTilesO, engine::Ref<TileItem>(t));
            engine::Ref<engine::SceneObject> o(t->object());
            engine::tween::Scale(t->object(), engine::Vector3{0, 0, 0}, CLEAR_SHRINK_TIME)
                ->SetDelay(CLEAR_DELAY)
                ->SetEase(engine::Ease::Linear)
                ->OnComplete([o] {
                    if (o) engine::Destroy(o.get());
                });
        }
        CompleteTile += 3;
        // A level reader that counted nothing leaves no share to show.
        const float progress = TotalTile > 0 ? float(CompleteTile) / float(TotalTile) : 1.0f;
        if (UiPlay) UiPlay->SetProgress(progress);
        RePosListPick(CLEAR_DELAY);
    }
    if (outcome.status == BoardModel::Status::LOST) {
        engine::Log::Debug("GameOver");
        PlaySound(EFFECT_GAME_LOSE);
        MGameStatus = GameStatus::GAMEOVER;
        if (UiPlay && UiPlay->Lose) UiPlay->Lose->Show(false);
    }
}

void PlayController::CheckGameWin(const BoardModel::Outcome& outcome) {
    if (outcome.status != BoardModel::Status::WON) return;
    engine::Log::Debug("WIN");
    StartCoroutine(_Win());
}

engine::Routine PlayController::_Win() {
    // The level won, taken now: a new game may start before the last step runs.
    const int level = Preference::Instance().DataGame.CurrentLevel;
    MGameStatus = GameStatus::GAMEOVER;
    // The win counts from this tap: leaving before the panel shows keeps it.
    Preference::Instance().KeepWinUntilPanel(Win::UnlockAfterWin(Preference::Instance().DataGame));
    SpawnWinEffect({0, 5, 0});
    PlaySound(EFFECT_GAME_WIN);
    co_await engine::Seconds{WIN_STEP};

    if (UiPlay && UiPlay->Win) UiPlay->Win->Show();
    SpawnWinEffect({0, 4, 0});
    co_await engine::Seconds{WIN_STEP};

    SpawnWinEffect({-2, 4, 0});
    co_await engine::Seconds{WIN_STEP};

    SpawnWinEffect({2, 4, 0});
    if (LogsWin(level))
        if (auto* analytics = GameController::AnalyticsController)
            analytics->LogEvent("win_game_" + std::to_string(level + 1));
}

void PlayController::SpawnWinEffect(engine::Vector3 worldPosition) {
    if (engine::SceneObject* effect = engine::Resources::Instantiate(WinEffect, object()))
        effect->SetPosition(worldPosition);
}

}  // namespace tessaro
