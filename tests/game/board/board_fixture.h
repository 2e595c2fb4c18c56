#pragma once
// The real Play stage, built from its layout file and wired by the game's code, with tile and
// layer templates of test pictures and small level files written to a temporary assets folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/board/game_layer.h"
#include "game/board/hand.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/data_game.h"
#include "game/levels/level_controller.h"
#include "game/ui/lose.h"
#include "game/ui/ui_play.h"
#include "game/ui/win.h"
#include "support/temp_folder.h"

namespace tessaro::testing {

struct MapLayer {
    Vector3Int offset;
    std::vector<Vector3Int> tiles;
};
using Map = std::vector<MapLayer>;

// Three layers of nine tiles whose fixed first-level pictures give layer 1 three picture-0 tiles.
Map TutorialMap();
// One layer of n tiles in a row, one cell apart: nothing covers anything.
Map RowMap(int n);

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the level list (entry i plays maps[i]) and the maps.
    void WriteLevels(const std::vector<Map>& maps, int difficulty = 3);
    // Starts a game of `level` on `map` (written as the only entry), with normal rules unless
    // the tutorial is asked for, and lets the board fly in.
    void StartOn(const Map& map, int level = 1, bool tutorial = false, double settle = 1.0);
    // Gives the board tiles these pictures, layer by layer in board order.
    void SetPictures(const std::vector<int>& pictures);

    // A tap as the player makes it: refused by a disabled button.
    void Tap(TileItem* tile);
    void Click(engine::Button* button);
    void Advance(double seconds) { eng.Advance(seconds); }

    std::vector<TileItem*> BoardTiles() const { return play->GetAllFreePickTile(); }
    std::vector<TileItem*> AllTiles() const;
    TileItem* Tile(int layer, int id) const;
    std::vector<int> TrayPictures() const;
    static bool Pickable(const TileItem* t);
    // Equal world places up to float rounding (the stage's canvas scales layout units to world).
    static bool SamePlace(const engine::Vector3& a, const engine::Vector3& b);
    static bool Dimmed(const TileItem* t);
    DataGame& Data() const;

    engine::Engine eng;
    std::unique_ptr<testing_support::TempAssets> assetsFolder;
    std::filesystem::path assets;
    PlayController* play = nullptr;
    LevelController* levels = nullptr;
    UiPlay* ui = nullptr;
    Win* win = nullptr;
    Lose* lose = nullptr;
    Hand* hand = nullptr;
    engine::SceneObject* textTut = nullptr;
    engine::SceneObject* root = nullptr;
};

}  // namespace tessaro::testing
