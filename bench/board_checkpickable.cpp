// The free-tile check on boards of growing size: the play controller's CheckPickable, the cover
// grid on its own, the board model's kept cover counts, and the rule as it reads (every pair
// compared) for scale. All but the last grow linearly with the tile count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/board/game_layer.h"
#include "game/board/model/board_model.h"
#include "game/board/model/cover_grid.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/preference.h"
#include "game/levels/level_controller.h"

namespace {

using tessaro::GameLayer;
using tessaro::LayerInfo;
using tessaro::PlayController;
using tessaro::TileItem;

constexpr const char* BENCH_TILE = "Bench/Tile";
constexpr const char* BENCH_LAYER = "Bench/Layer";

void RegisterBenchTemplates() {
    engine::Resources::RegisterTemplate(BENCH_TILE, [](engine::SceneObject* parent) {
        auto* o = engine::SceneObject::Create("Tile", parent);
        auto* tile = o->AddComponent<TileItem>();
        tile->Button = o->AddComponent<engine::Button>();
        tile->ImageBlur = engine::SceneObject::Create("Blur", o)->AddComponent<engine::Image>();
        return o;
    });
    engine::Resources::RegisterTemplate(BENCH_LAYER, [](engine::SceneObject* parent) {
        auto* o = engine::SceneObject::Create("Layer", parent);
        o->AddComponent<GameLayer>()->GoGameTile = BENCH_TILE;
        return o;
    });
}

// `tiles` map positions in six layers; each layer is a square grid shifted half a cell from the
// one below, as the shipped maps stack them.
std::vector<LayerInfo> Layers(int tiles) {
    const int layers = 6;
    const int perLayer = tiles / layers;
    const int side = int(std::ceil(std::sqrt(double(perLayer))));
    std::vector<LayerInfo> out;
    for (int l = 0; l < layers; ++l) {
        LayerInfo info;
        info.LayerId = l;
        info.LayerPosition = {(l % 2) * 50, (l % 2) * 50, 0};
        const int count = l == layers - 1 ? tiles - perLayer * (layers - 1) : perLayer;
        for (int i = 0; i < count; ++i) info.TilePosition.push_back({(i / side) * 100, -(i % side) * 100, 0});
        out.push_back(std::move(info));
    }
    return out;
}

std::vector<tessaro::PlacedTile> Placed(int tiles) {
    std::vector<tessaro::PlacedTile> out;
    for (const LayerInfo& layer : Layers(tiles))
        for (const auto& p : layer.TilePosition)
            out.push_back({layer.LayerId, tessaro::RestingPlace(p, layer.LayerPosition)});
    return out;
}

struct Board {
    engine::Engine eng;
    PlayController* play = nullptr;

    explicit Board(int tiles) {
        engine::Log::SetDebugEnabled(false);
        RegisterBenchTemplates();
        tessaro::Preference::Instance().DataGame.TutDone = true;
        auto* root = engine::SceneObject::Create("Play");
        auto* board = engine::SceneObject::Create("GameBoard", root);
        play = root->AddComponent<PlayController>();
        play->SetEnabled(false);
        play->GameBoard = board;
        play->GoGameLayer = BENCH_LAYER;
        play->LevelController = root->AddComponent<tessaro::LevelController>();
        tessaro::LevelInfo level;
        level.Level = 1;
        level.Difficulty = 20;
        level.LayerInfos = Layers(tiles);
        play->SetLevelInfo(level);
        eng.Advance(0.7);  // the board flies in and comes to rest
    }
    ~Board() { engine::Resources::ClearTemplates(); }
};

void BM_CheckPickable(benchmark::State& state) {
    Board board(int(state.range(0)));
    for (auto _ : state) board.play->CheckPickable();
    int free = 0;
    for (auto* t : board.play->GetAllFreePickTile()) free += t->Button->interactable();
    state.counters["tiles"] = double(state.range(0));
    state.counters["free"] = free;
}
BENCHMARK(BM_CheckPickable)->Arg(100)->Arg(300)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The grid alone: sort the tiles into buckets, then ask each whether it is covered.
void BM_CoverGrid(benchmark::State& state) {
    const auto tiles = Placed(int(state.range(0)));
    tessaro::CoverGrid grid;
    int free = 0;
    for (auto _ : state) {
        grid.Build(tiles);
        free = 0;
        for (int i = 0; i < int(tiles.size()); ++i) free += !grid.Covered(i);
        benchmark::DoNotOptimize(free);
    }
    state.counters["free"] = free;
}
BENCHMARK(BM_CoverGrid)->Arg(100)->Arg(300)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The model's kept counts: one pick of a free tile and its undo (the counts of the tiles it
// covered go down and up again), then every free tile read.
void BM_ModelPickUndoAndFreeTiles(benchmark::State& state) {
    const auto tiles = Placed(int(state.range(0)));
    std::vector<tessaro::ModelTile> model;
    for (std::size_t i = 0; i < tiles.size(); ++i) model.push_back({tiles[i].layer, tiles[i].at.x, tiles[i].at.y, int(i % 40)});
    tessaro::BoardModel board(std::move(model));
    const int top = board.FreeTiles().back();
    std::size_t free = 0;
    for (auto _ : state) {
        board.Pick(top);
        board.UndoPick();
        free = board.FreeTiles().size();
        benchmark::DoNotOptimize(free);
    }
    state.counters["free"] = double(free);
}
BENCHMARK(BM_ModelPickUndoAndFreeTiles)->Arg(100)->Arg(300)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Building a board's cover counts from its map (every game starts with it).
void BM_ModelFromLevel(benchmark::State& state) {
    tessaro::LevelInfo level;
    level.LayerInfos = Layers(int(state.range(0)));
    const std::vector<std::int32_t> pictures(std::size_t(state.range(0)), 0);
    for (auto _ : state) benchmark::DoNotOptimize(tessaro::BoardModel::FromLevel(level, pictures));
}
BENCHMARK(BM_ModelFromLevel)->Arg(100)->Arg(300)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The rule as it reads, every pair compared: the yardstick, quadratic.
void BM_EveryPair(benchmark::State& state) {
    const auto tiles = Placed(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tessaro::FreeTilesByEveryPair(tiles));
}
BENCHMARK(BM_EveryPair)->Arg(100)->Arg(300)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
