/*
 * Runs the real Play stage for the board tests on levels that each test writes itself. SetUp makes
 * a temporary assets folder, resets the shared state, registers templates built in code, and
 * leaves the wired stage disabled. StartOn then writes the level files, sets the progress and
 * starts a game; only after that are there tiles for the lookups and taps to work on. Preferences,
 * templates and the random generator are shared by the whole process, so they are set anew for
 * each test.
 */
#include "board_fixture.h"

#include <cmath>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "game/core/preference.h"
#include "game/board/win_fireworks.h"
#include "game/core/auto_destroy.h"
#include "engine/ui/layout.h"
#include "game/stages/play_stage_wiring.h"
#include "game/stages/stage_paths.h"
#include "service_fakes.h"

namespace tessaro::testing {
namespace {

// The theme and the number form the path, as in "theme3/icon_0", so a test can tell from a
// sprite's path which set it came from.
std::vector<engine::Sprite> PictureSet(const std::string& theme) {
    std::vector<engine::Sprite> set;
    for (int i = 0; i < 40; ++i) set.push_back(FakeSprite(theme + "/icon_" + std::to_string(i)));
    return set;
}

// Builds in code the tile that the game makes copies of. Theme numbers start at 0 but the picture
// fields count from 1, so theme 3 is SpritesIcon4. Each set needs its matching face in
// TileBackgrounds.
engine::SceneObject* BuildTile(engine::SceneObject* parent) {
    auto* o = engine::SceneObject::Create("Tile", parent);
    auto* tile = o->AddComponent<TileItem>();
    auto* face = engine::SceneObject::Create("Face", o)->AddComponent<engine::Image>();
    auto* icon = engine::SceneObject::Create("Icon", o)->AddComponent<engine::Image>();
    auto* blur = engine::SceneObject::Create("Blur", o)->AddComponent<engine::Image>();
    tile->Button = o->AddComponent<engine::Button>();
    tile->ImageTileBackground = face;
    tile->ImageIcon = icon;
    tile->ImageBlur = blur;
    tile->SpritesIcon = PictureSet("theme0");
    tile->SpritesIcon2 = PictureSet("theme1");
    tile->SpritesIcon3 = PictureSet("theme2");
    tile->SpritesIcon4 = PictureSet("theme3");
    tile->SpritesIcon5 = PictureSet("theme4");
    tile->SpritesIcon6 = PictureSet("theme5");
    for (int t = 0; t < 6; ++t) tile->TileBackgrounds.push_back(FakeSprite("face_" + std::to_string(t)));
    return o;
}

// Three plain numbers in braces become a JSON array, so (50, 100, 0) is written as [50,100,0].
nlohmann::json Triple(const Vector3Int& v) { return {v.x, v.y, v.z}; }

}  // namespace

Map TutorialMap() {
    // Three layers of a 3 x 3 block; the upper layers sit half a cell up and right of the lower.
    Map map;
    // Positions are in hundredths of a cell: the offsets are 0, 50 and 100 on both axes, and the
    // three blocks make 27 tiles.
    for (int l = 0; l < 3; ++l) {
        MapLayer layer;
        layer.offset = {l * 50, l * 50, 0};
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) layer.tiles.push_back({x * 100, y * 100, 0});
        map.push_back(layer);
    }
    return map;
}

// The tiles lie exactly one cell apart in a single layer, so none covers another.
Map RowMap(int n) {
    MapLayer layer;
    for (int i = 0; i < n; ++i) layer.tiles.push_back({i * 100, 0, 0});
    return {layer};
}

void BoardTest::SetUp() {
    assetsFolder = std::make_unique<testing_support::TempAssets>("board");
    assets = assetsFolder->root();
    std::filesystem::create_directories(assets / "Levels" / "MapData");
    // The stage's layouts and pictures are the shipped ones; the levels are each test's own.
    for (const char* shipped : {"Layouts", "Sprites", "Fonts"})
        std::filesystem::create_directory_symlink(std::filesystem::path(TESSARO_TEST_ASSETS) / shipped, assets / shipped);
    engine::Log::SetDebugEnabled(false);
    // A fixed seed makes the random choices repeat from run to run.
    engine::Random::Seed(1234);
    Preference::ResetForTests();
    // The preferences outlive a single test, so progress and theme start again from a fresh
    // record.
    Data() = DataGame{};
    Data().GameConfig.TimeCanWatchAds = 0;  // every break may show an interstitial

    engine::Resources::RegisterTemplate("Layouts/Templates/GameTile", BuildTile);
    engine::Resources::RegisterTemplate("Layouts/Templates/GameLayer", [](engine::SceneObject* parent) {
        auto* o = engine::SceneObject::Create("Layer", parent);
        o->AddComponent<GameLayer>();
        return o;
    });
    engine::Resources::RegisterTemplate("Layouts/Templates/WinEffect", [](engine::SceneObject* parent) {
        auto* o = engine::SceneObject::Create("WinEffect", parent);
        // The effect's own lifetime is copied to the timer, so the two stay equal if LifeTime
        // changes.
        o->AddComponent<AutoDestroy>()->DestructionTime = o->AddComponent<WinFireworks>()->LifeTime;
        return o;
    });

    InstallServiceFakes(assets);

    // The real Play stage: its layout file, wired by the game's own code.
    engine::World::ConstructionScope scope(eng.world());
    // The construction scope above stays open to the end of SetUp, so the stage is already
    // disabled when it closes.
    root = engine::LoadLayout(stage_paths::PLAY);
    ASSERT_NE(root, nullptr) << "the Play layout did not load";
    play = WirePlayStage(root);
    ASSERT_NE(play, nullptr);
    levels = play->LevelController.get();
    ui = play->UiPlay.get();
    win = ui->Win.get();
    lose = ui->Lose.get();
    hand = play->Hand.get();
    textTut = play->TextTut.get();
    // The stage starts disabled so that each test chooses its level before the first game.
    play->SetEnabled(false);
}

// Templates are registered globally and would otherwise still be there for the next test.
void BoardTest::TearDown() {
    RemoveServiceFakes();
    engine::Resources::ClearTemplates();
    assetsFolder.reset();
}

// Map number m goes to MapData/m.json, and entry m of Level.json points to it, so level numbers
// and map numbers are the same. All levels share one difficulty.
void BoardTest::WriteLevels(const std::vector<Map>& maps, int difficulty) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t m = 0; m < maps.size(); ++m) {
        list.push_back({{"Map", int(m)}, {"Difficulty", difficulty}, {"MapID", int(m)}});
        nlohmann::json layers = nlohmann::json::array();
        for (const auto& layer : maps[m]) {
            nlohmann::json tiles = nlohmann::json::array();
            for (const auto& t : layer.tiles) tiles.push_back(Triple(t));
            layers.push_back({{"p", Triple(layer.offset)}, {"t", tiles}});
        }
        // The stream is a temporary, so the file is written and closed by the end of the
        // statement, before a game can read it.
        std::ofstream(assets / "Levels" / "MapData" / (std::to_string(m) + ".json"))
            << nlohmann::json{{"p", {0, 0, 0}}, {"l", layers}}.dump();
    }
    std::ofstream(assets / "Levels" / "Level.json") << list.dump();
}

void BoardTest::StartOn(const Map& map, int level, bool tutorial, double settle) {
    // The map is repeated so that the wanted level exists: level 1 needs two entries, 0 and 1.
    std::vector<Map> maps(std::size_t(level) + 1, map);
    WriteLevels(maps);
    Data().CurrentLevel = level;
    Data().TutDone = !tutorial;
    if (!play->enabled()) {
        play->SetEnabled(true);  // its start begins the first game
        // The stage's start runs in this frame. Later calls in the same test find the stage
        // enabled and start the next game directly.
        eng.RunFrames(1);
    } else {
        play->StartGame();
    }
    // Zero leaves the tiles in their entrance flight, for tests that look at the animation itself.
    if (settle > 0) eng.Advance(settle);
}

// The pictures go in board order, one for each tile. A list of the wrong length ends the helper
// before any tile is changed.
void BoardTest::SetPictures(const std::vector<int>& pictures) {
    auto tiles = BoardTiles();
    ASSERT_EQ(tiles.size(), pictures.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetIdIcon(pictures[i]);
    play->CheckPickable();
}

// Calls the button's click handler directly, so no pixel position, hit test or frame is involved.
void BoardTest::Tap(TileItem* tile) {
    ASSERT_NE(tile, nullptr);
    engine::PointerEventData e;
    tile->Button->OnPointerClick(e);
}

void BoardTest::Click(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

std::vector<TileItem*> BoardTest::AllTiles() const {
    std::vector<TileItem*> out;
    for (auto& layer : play->GameLayers)
        for (auto& t : layer->ListTile) out.push_back(t.get());
    return out;
}

// An unknown layer throws from at(), while an unknown id gives null. Empty entries in the list are
// skipped.
TileItem* BoardTest::Tile(int layer, int id) const {
    for (auto& t : play->GameLayers.at(std::size_t(layer))->ListTile)
        if (t && t->Id == id) return t.get();
    return nullptr;
}

std::vector<int> BoardTest::TrayPictures() const {
    std::vector<int> out;
    for (auto& t : play->ListPickTiles) out.push_back(t->IconId);
    return out;
}

// Compares axis by axis in world units, where a layout unit is 0.01; this leaves room for rounding
// in the canvas scale.
bool BoardTest::SamePlace(const engine::Vector3& a, const engine::Vector3& b) {
    constexpr float kSlack = 1e-4f;  // a hundredth of a layout unit
    return std::fabs(a.x - b.x) < kSlack && std::fabs(a.y - b.y) < kSlack && std::fabs(a.z - b.z) < kSlack;
}

bool BoardTest::Pickable(const TileItem* t) { return t->Button->interactable(); }
bool BoardTest::Dimmed(const TileItem* t) { return t->ImageBlur->object()->activeSelf(); }

// Hands out the live record, so what a test writes here is what the game reads.
DataGame& BoardTest::Data() const { return Preference::Instance().DataGame; }

}  // namespace tessaro::testing
