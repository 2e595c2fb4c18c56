// The pick tray: a tapped tile flies next to its equals, three alike side by side are cleared,
// seven without a triple lose the game, an empty board wins it.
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
    return {GameLayer::CELL_SIZE * float(slot) - 3 * GameLayer::CELL_SIZE, TRAY_SLOT_Y, 0};
}

void PlayController::PickTile(TileItem* tileItem) {
    if (MGameStatus != GameStatus::PLAYING || !tileItem || tileItem->Picked) return;
    if (auto* audio = GameController::AudioController) audio->PlayHaptic();
    engine::SceneObject* o = tileItem->object();
    // A tile still flying in (or back after an undo) stops there and goes straight to the tray.
    tileItem->LeaveBoard();
    if (PickedBoard) o->SetParent(PickedBoard.get(), true);
    o->SetAsLastSibling();
    tileItem->Picked = true;

    auto at = ListPickTiles.end();
    for (auto it = ListPickTiles.end(); it != ListPickTiles.begin();) {
        --it;
        if (*it && (*it)->IconId == tileItem->IconId) {
            at = it + 1;
            break;
        }
    }
    ListPickTiles.insert(at, engine::Ref<TileItem>(tileItem));
    ListPickTilesO.emplace_back(tileItem);

    RePosListPick(0);
    CheckListPick();
    CheckPickable();
    CheckGameWin();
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

void PlayController::CheckListPick() {
    for (;;) {
        std::size_t k = 0;
        bool found = false;
        for (; k + 2 < ListPickTiles.size(); ++k) {
            auto* a = ListPickTiles[k].get();
            auto* b = ListPickTiles[k + 1].get();
            auto* c = ListPickTiles[k + 2].get();
            if (a && b && c && a->IconId == b->IconId && b->IconId == c->IconId) {
                found = true;
                break;
            }
        }
        if (!found) break;

        PlaySound(EFFECT_TILE_CLEAN);
        for (int n = 0; n < 3; ++n) {
            TileItem* t = ListPickTiles[k].get();
            if (t->GameLayer) std::erase(t->GameLayer->ListTile, engine::Ref<TileItem>(t));
            engine::Ref<engine::SceneObject> o(t->object());
            engine::tween::Scale(t->object(), engine::Vector3{0, 0, 0}, CLEAR_SHRINK_TIME)
                ->SetDelay(CLEAR_DELAY)
                ->SetEase(engine::Ease::Linear)
                ->OnComplete([o] {
                    if (o) engine::Destroy(o.get());
                });
            std::erase(ListPickTilesO, engine::Ref<TileItem>(t));
            ListPickTiles.erase(ListPickTiles.begin() + long(k));
        }
        CompleteTile += 3;
        // A level reader that counted nothing leaves no share to show.
        const float progress = TotalTile > 0 ? float(CompleteTile) / float(TotalTile) : 1.0f;
        if (UiPlay) UiPlay->SetProgress(progress);
        RePosListPick(CLEAR_DELAY);
    }
    if (ListPickTiles.size() >= std::size_t(MAX_PICK_TILES)) {
        engine::Log::Debug("GameOver");
        PlaySound(EFFECT_GAME_LOSE);
        MGameStatus = GameStatus::GAMEOVER;
        if (UiPlay && UiPlay->Lose) UiPlay->Lose->Show(false);
    }
}

void PlayController::CheckGameWin() {
    for (const auto& layer : GameLayers)
        if (layer && !layer->ListTile.empty()) return;
    engine::Log::Debug("WIN");
    StartCoroutine(_Win());
}

engine::Routine PlayController::_Win() {
    // The level won, taken now: a new game may start before the last step runs.
    const int level = Preference::Instance().DataGame.CurrentLevel;
    MGameStatus = GameStatus::GAMEOVER;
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
