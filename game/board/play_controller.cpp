/*
 * Sets up a game on the stage and keeps the scene's tiles in step with the board model. StartGame
 * clears the previous game, then SetLevelInfo creates the layers, deals out the pictures and hands
 * the result to BuildBoardModel. That call gives each tile a number, its index both in _tiles and
 * in the model, and IndexOf and TileAt translate between the two. ShowTray copies the model's tray
 * back into the public lists, while PictureChanged carries a new picture the other way.
 */
#include "game/board/play_controller.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/heap_trim.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/runtime/main_thread.h"
#include "engine/scene/scene_object.h"
#include "game/board/game_layer.h"
#include "game/board/hand.h"
#include "game/board/tile_item.h"
#include "game/core/field_table.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/levels/first_level.h"
#include "game/levels/level_controller.h"
#include "game/services/ads_controller.h"
#include "game/ui/ui_play.h"

namespace tessaro {
namespace {

void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void PlayController::StartGame() {
    ResetGame();
    MGameStatus = GameStatus::PLAYING;
    if (LevelController) SetLevelInfo(LevelController->LoadLevel(Preference::Instance().DataGame.CurrentLevel));
    // Needs the finished model and tiles, so it follows SetLevelInfo.
    CheckPickable();
    if (auto* ads = GameController::AdsController) ads->SetBannerShow(true);
    // Read after the level is built, because ShowTutorialPointer may have called EndTutorial on
    // the way.
    const bool tutDone = Preference::Instance().DataGame.TutDone;
    ShowBoosters(tutDone);
    SetShown(TextTut.get(), !tutDone);
    RefreshTheme();
    // A new game replaces the kept one at once.
    _newGame = true;
    // The last board's objects go at the end of this frame: what they held goes back to the
    // system at the start of the next, rather than staying with the process for good.
    engine::MainThread::Post(engine::TrimHeap);
}

// Objects are destroyed before the lists are cleared, while their references are still at hand.
// Tray tiles have a loop of their own because they sit under PickedBoard, not under their layers.
void PlayController::ResetGame() {
    for (auto& layer : GameLayers)
        if (layer) engine::Destroy(layer->object());
    for (auto& tile : ListPickTiles)
        if (tile) engine::Destroy(tile->object());
    GameLayers.clear();
    ListPickTiles.clear();
    ListPickTilesO.clear();
    // The model, the tile list and the built layout share one numbering, so they are emptied
    // together. SetLevelInfo also appends to a copy of _built: layers left over here would be
    // added to the next level.
    _board = BoardModel();
    _tiles.clear();
    _built = LevelInfo();
    if (UiPlay) UiPlay->ResetGame();
    NumRevive = 0;
    CompleteTile = 0;
    if (Hand) SetShown(Hand->object(), false);
    SetShown(TextTut.get(), false);
}

void PlayController::SetLevelInfo(LevelInfo levelInfo) {
    std::vector<std::int32_t> list = LevelController ? LevelController->RandomListTile(levelInfo)
                                                     : std::vector<std::int32_t>{};
    UseFirstLevelPictures(levelInfo, list);
    std::size_t index = 0;
    LevelInfo built = _built;
    built.Level = levelInfo.Level;
    built.Map = levelInfo.Map;
    for (const LayerInfo& layerInfo : levelInfo.LayerInfos) {
        GameLayer* layer = NewLayer(layerInfo);
        // Without a usable template the loop stops, and the model is built from the layers made so
        // far.
        if (!layer) break;
        const std::size_t n = layerInfo.TilePosition.size();
        // Both ends are clamped to the list. With 10 pictures and layers of 6, 8 and 3 positions,
        // the layers get pictures 0 to 5, then 6 to 9, then none.
        const std::size_t begin = std::min(index, list.size());
        const std::size_t end = std::min(index + n, list.size());
        layer->SetTiles(layerInfo, this, std::vector<std::int32_t>(list.begin() + long(begin), list.begin() + long(end)));
        GameLayers.emplace_back(layer);
        built.LayerInfos.push_back(layerInfo);
        // A short picture list leaves positions unbuilt: the model holds the tiles there are.
        built.LayerInfos.back().TilePosition.resize(layer->ListTile.size());
        index += n;
    }
    // Waits for the last layer, since tile numbers run on through all of them.
    BuildBoardModel(built);
    ShowTutorialPointer();
}

GameLayer* PlayController::NewLayer(const LayerInfo& layerInfo) {
    engine::SceneObject* o = engine::Resources::Instantiate(GoGameLayer, GameBoard.get());
    GameLayer* layer = o ? o->GetComponent<GameLayer>() : nullptr;
    if (!layer) {
        engine::Log::Error("{}: the layer template has no GameLayer", GoGameLayer);
        if (o) engine::Destroy(o);
        return nullptr;
    }
    // Keeps the layers under the board in the order they are created, which is the order of
    // GameLayers.
    o->SetAsLastSibling();
    o->SetName("Layer" + std::to_string(layerInfo.LayerId));
    return layer;
}

void PlayController::ShowTutorialPointer() {
    if (Preference::Instance().DataGame.TutDone) return;
    TileItem* first = GetAvailTutTile();
    if (!first) {
        // Nothing to point at: the tutorial cannot be played on this board.
        EndTutorial();
        return;
    }
    if (Hand) {
        SetShown(Hand->object(), true);
        Hand->ResetHand();
        Hand->object()->SetPosition(first->OrigilPosition);
        Hand->StartClick();
    }
}

// Numbers the tiles from 0, layer by layer: layers of 3 and 2 tiles get 0 to 2 and 3 to 4. Tile
// and picture are appended in the same step, so entry i of both lists means the same tile, and
// FromLevel receives the pictures in that order.
void PlayController::BuildBoardModel(const LevelInfo& built) {
    _built = built;
    _tiles.clear();
    std::vector<std::int32_t> pictures;
    for (auto& layer : GameLayers) {
        if (!layer) continue;
        for (auto& tile : layer->ListTile) {
            if (!tile) continue;
            tile->SetBoardIndex(int(_tiles.size()));
            _tiles.push_back(tile);
            pictures.push_back(tile->IconId);
        }
    }
    // The simulator's boards are made by this same call.
    _board = BoardModel::FromLevel(_built, pictures);
}

int PlayController::IndexOf(const TileItem* tileItem) const {
    if (!tileItem) return -1;
    const int i = tileItem->boardIndex();
    // The number alone proves nothing, as a tile from another board may carry one that is in
    // range. Only the same object at that index counts.
    return i >= 0 && std::size_t(i) < _tiles.size() && _tiles[std::size_t(i)].get() == tileItem ? i : -1;
}

TileItem* PlayController::TileAt(int index) const {
    return index >= 0 && std::size_t(index) < _tiles.size() ? _tiles[std::size_t(index)].get() : nullptr;
}

// Both lists are refilled from the model rather than patched, so they cannot drift from it. This
// changes references only; moving the tiles is left to RePosListPick.
void PlayController::ShowTray() {
    ListPickTiles.clear();
    for (int i : _board.tray()) ListPickTiles.emplace_back(TileAt(i));
    ListPickTilesO.clear();
    for (int i : _board.pickOrder()) ListPickTilesO.emplace_back(TileAt(i));
}

void PlayController::PictureChanged(const TileItem* tileItem) {
    // While a level is being built _tiles is still empty, so the index is -1 and the call does
    // nothing; BuildBoardModel then takes the picture from IconId.
    if (const int i = IndexOf(tileItem); i >= 0) _board.SetPicture(i, tileItem->IconId);
}

void PlayController::RefreshTheme() {
    const int theme = Preference::Instance().DataGame.CurrentTheme;
    // A theme number without a sprite leaves the background as it is, but the tiles are refreshed
    // all the same.
    if (ImageBackground && theme >= 0 && std::size_t(theme) < SpritesBackground.size())
        ImageBackground->SetSprite(SpritesBackground[std::size_t(theme)]);
    for (auto& layer : GameLayers) {
        if (!layer) continue;
        for (auto& tile : layer->ListTile)
            if (tile) tile->RefreshTheme();
    }
}

void PlayController::ShowBoosters(bool show) {
    // Recorded before the test for UiPlay, so the wish is kept even when there are no buttons to
    // switch.
    _boostersShown = show;
    if (!UiPlay) return;
    for (auto* button : {UiPlay->ButtonHelp.get(), UiPlay->ButtonRedo.get(), UiPlay->ButtonRefresh.get()})
        if (button) button->object()->SetActive(show);
}

const fields::FieldTable<PlayController>& PlayController::Fields() {
    // Built on the first call and shared by later ones.
    static const auto table = fields::FieldTable<PlayController>()
                                  .Widget("ImageBackground", &PlayController::ImageBackground, "Background")
                                  .Node("GameBoard", &PlayController::GameBoard, "Board")
                                  .Node("PickedBoard", &PlayController::PickedBoard, "Hud/TrayArea/PickedBoard")
                                  .Node("TextTut", &PlayController::TextTut, "Hud/TextTut");
    return table;
}

void PlayController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    out["MGameStatus"] = int(MGameStatus);
    out["layers"] = GameLayers.size();
    out["tray"] = ListPickTiles.size();
    out["TotalTile"] = TotalTile;
    out["CompleteTile"] = CompleteTile;
    out["NumRevive"] = NumRevive;
}

}  // namespace tessaro
