// The free-tile check on boards of growing size. The rule compares every board tile with every
// board tile of every higher layer, so the work grows with the square of the tile count.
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
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/preference.h"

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

// A board of `tiles` tiles in six layers; each layer is a square grid shifted half a cell from
// the one below, as the shipped maps stack them.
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
        const int layers = 6;
        const int perLayer = tiles / layers;
        const int side = int(std::ceil(std::sqrt(double(perLayer))));
        for (int l = 0; l < layers; ++l) {
            LayerInfo info;
            info.LayerId = l;
            info.LayerPosition = {(l % 2) * 50, (l % 2) * 50, 0};
            const int count = l == layers - 1 ? tiles - perLayer * (layers - 1) : perLayer;
            for (int i = 0; i < count; ++i) info.TilePosition.push_back({(i / side) * 100, -(i % side) * 100, 0});
            auto* o = engine::Resources::Instantiate(BENCH_LAYER, board);
            auto* layer = o->GetComponent<GameLayer>();
            layer->SetTiles(info, play, std::vector<std::int32_t>(std::size_t(count), 0));
            play->GameLayers.emplace_back(layer);
        }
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

}  // namespace

BENCHMARK_MAIN();
