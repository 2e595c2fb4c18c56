#pragma once
// The Play stage's controller: owns the board of the game in progress (layers of tiles) and the
// pick tray, and shows what the board model decides: which tiles are free, where a picked tile
// goes, which triple clears, the win and the loss, what the boosters choose. The rules
// themselves live in the model (game/board/model); here they become moves, sounds and panels.
// One instance serves every game played on the stage.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "game/board/kept/kept_game.h"
#include "game/board/kept/kept_game_store.h"
#include "game/board/model/board_model.h"
#include "game/board/model/cover_grid.h"
#include "game/core/stage_controller.h"
#include "game/levels/level_info.h"
#include "game/levels/tile_tally.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class LevelController;
class UiPlay;
class GameLayer;
class TileItem;
class Hand;

// TotalTile (the number of tiles of the level) comes from TileTally: the level reader counts it.
class PlayController : public StageController, public TileTally {
public:
    enum class GameStatus : std::int32_t { PLAYING = 0, GAMEOVER = 1, WAITING = 2 };

    static constexpr int MAX_PICK_TILES = TRAY_SLOTS;
    static constexpr float TRAY_SLOT_Y = 9.5f;
    static constexpr float TRAY_MOVE_TIME = 0.25f;

    engine::Ref<engine::Image> ImageBackground;
    std::vector<engine::Sprite> SpritesBackground;  // one per theme
    engine::Ref<tessaro::LevelController> LevelController;
    engine::Ref<tessaro::UiPlay> UiPlay;
    std::vector<engine::Ref<GameLayer>> GameLayers;  // bottom layer first
    std::string GoGameLayer = "Layouts/Templates/GameLayer";
    engine::Ref<engine::SceneObject> GameBoard;    // parent of the layers
    engine::Ref<engine::SceneObject> PickedBoard;  // parent of the tray's tiles
    std::vector<engine::Ref<TileItem>> ListPickTiles;   // the tray in slot order
    std::vector<engine::Ref<TileItem>> ListPickTilesO;  // the tray in pick order
    std::string WinEffect = "Layouts/Templates/WinEffect";
    std::int32_t NumRevive = 0;  // revives used in this game
    std::int32_t CompleteTile = 0;
    engine::Ref<tessaro::Hand> Hand;
    engine::Ref<engine::SceneObject> TextTut;
    GameStatus MGameStatus = GameStatus::PLAYING;

    // --- a game ---
    void StartGame();
    void ResetGame();
    void SetLevelInfo(LevelInfo levelInfo);
    void RefreshTheme();

    // --- free tiles ---
    void CheckPickable();
    bool OverLap(const TileItem* tileItem1, const TileItem* tileItem2) const;
    // Checks again at the end of this frame, once; for moments when tiles are still settling.
    void CheckPickableAtEndOfFrame();
    // Every board tile (not in the tray), covered or not, layer by layer from the bottom.
    std::vector<TileItem*> GetAllFreePickTile() const;

    // --- tray, matching, win and loss ---
    // A tap on a board tile (the tile's button): the model decides, the tray shows it.
    void PickTile(TileItem* tileItem);
    void RePosListPick(float delay);
    // What a pick did, shown: the triple it cleared and the loss; then the win.
    void CheckListPick(const BoardModel::Outcome& outcome);
    void CheckGameWin(const BoardModel::Outcome& outcome);
    engine::Routine _Win();
    static engine::Vector3 TraySlot(int slot);

    // --- boosters and revive ---
    void Undo();
    void _Undo();
    void RefreshBoard();
    void Help();
    // The rewarded video of the lose panel has paid out: three tiles back, reshuffle, play on.
    void Revive();

    // --- tutorial ---
    TileItem* GetAvailTutTile() const;

    // The rules of the game in progress; the tiles are its view.
    const BoardModel& board() const { return _board; }
    // The picture of a tile has changed (TileItem::SetIdIcon): the model follows.
    void PictureChanged(const TileItem* tileItem);

    // Its fields and their nodes below the stage's root (the rest is wired by hand).
    static const fields::FieldTable<PlayController>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    // Takes up the kept game of the current level, if there is one that fits, else starts one.
    void Start() override;
    // The game as it stands goes to its store (game/board/kept) as it changes.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // --- the kept game (play_controller_kept.cpp) ---
    bool TakeUpKeptGame();
    void RebuildGame(const KeptGame& kept, const LevelInfo& built);
    void SnapshotInto(KeptGame& game) const;
    void KeepGame(bool now);

    // A new layer object under the board, named for its layer; null (logged) without a template.
    GameLayer* NewLayer(const LayerInfo& layerInfo);
    // While the tutorial runs: the hand on the first tile to tap (ends it on a board without one).
    void ShowTutorialPointer();
    void TutorialStep();
    void EndTutorial();
    void CheckPickableNormal();
    void CheckPickableTutorial();
    // Steps 2 on of a pick, for the tap and the Help booster alike.
    void ShowPick(TileItem* tileItem, const BoardModel::Outcome& outcome);
    // Tiles the model sent back to the board fly to their places; the tray closes up.
    void ShowSentBack(const std::vector<int>& tiles);
    void BuildBoardModel(const LevelInfo& built);
    // The tile's number in the model, or -1 for a tile that is not on this board.
    int IndexOf(const TileItem* tileItem) const;
    TileItem* TileAt(int index) const;
    // The tray lists as the model holds them.
    void ShowTray();
    void OpenFreeGift();
    void ShowBoosters(bool show);
    void SpawnWinEffect(engine::Vector3 worldPosition);
    engine::Routine RecheckAtEndOfFrame();

    bool _recheckQueued = false;
    bool _boostersShown = false;
    KeptGameStore _keptStore;
    KeptGame _snapshot;  // reused: the game is looked at every frame
    KeptGame::Status _keptStatus = KeptGame::Status::PLAYING;
    bool _newGame = false;
    BoardModel _board;
    std::vector<engine::Ref<TileItem>> _tiles;  // by model index
    LevelInfo _built;                           // the layers and positions built so far
    // Kept between checks so that a check allocates nothing.
    CoverGrid _grid;
    std::vector<PlacedTile> _placed;
    std::vector<TileItem*> _placedTiles;
    std::vector<char> _placedFree;
};

}  // namespace tessaro
