// The game itself, headless on the virtual clock: cold start to the first Play frame that takes
// a tap, CPU per frame while the largest shipped board flies in and when nothing moves (game
// logic alone, and with a software-rendered frame as the window draws it), loading and dealing
// the largest level, and the peak memory of it all.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/runtime/engine.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/render/renderer.h"
#include "engine/backend/scene_view.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/stage/stages.h"
#include "engine/ui/button.h"
#include "game/board/game_layer.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/levels/level_controller.h"
#include "game/sim/level_deal.h"
#include "game/stages/game_stages.h"

namespace {

using Clock = std::chrono::steady_clock;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The program's stages in this process, on the headless backend, until the board takes taps.
struct Game {
    Game() {
        engine::Log::SetDebugEnabled(false);
        tessaro::Preference::ResetForTests();
        tessaro::ScreenManager::IsLoadScreen = false;
        tessaro::RegisterGameStages(eng, setup);
        eng.stages().LoadNow("Load");
    }
    ~Game() { tessaro::Preference::ResetForTests(); }

    tessaro::PlayController* play() const {
        auto* screens = tessaro::GameController::ScreenManager;
        return screens ? screens->PlayController.get() : nullptr;
    }
    // Loaded into the Play stage, past the tutorial, with the largest level as the next game.
    tessaro::PlayController* ToLargestLevel();
    // True once a tile of the board would take a tap.
    bool Interactive() const {
        auto* p = play();
        if (!p || p->MGameStatus != tessaro::PlayController::GameStatus::PLAYING) return false;
        for (auto* t : p->GetAllFreePickTile())
            if (t->Button && t->Button->IsInteractable() && t->Button->onClick.listenerCount() > 0) return true;
        return false;
    }

    engine::Engine eng;
    engine::HeadlessBackend backend{eng, engine::HeadlessOptions{}};
    tessaro::GameSetup setup;
};

// The level of the shipped list with the most tiles (0-based). Found once, in main, before any
// benchmark has an engine of its own (engines do not nest).
int largestLevel = 0;
int LargestLevel() { return largestLevel; }
int FindLargestLevel() {
    return [] {
        engine::Engine eng;
        engine::Log::SetDebugEnabled(false);
        engine::World::ConstructionScope scope(eng.world());
        auto* reader = engine::SceneObject::Create("Reader")->AddComponent<tessaro::LevelController>();
        int best = 0, bestTiles = 0;
        for (int level = 0; level < 300; ++level) {
            int tiles = 0;
            for (const auto& layer : reader->LoadLevel(level).LayerInfos) tiles += int(layer.TilePosition.size());
            if (tiles > bestTiles) best = level, bestTiles = tiles;
        }
        return best;
    }();
}

tessaro::PlayController* Game::ToLargestLevel() {
    backend.Advance(1.5);
    tessaro::Preference::Instance().DataGame.TutDone = true;
    tessaro::Preference::Instance().DataGame.CurrentLevel = LargestLevel();
    return play();
}

// A frame drawn as the window draws it, on a software renderer.
class SoftwareFrame {
public:
    explicit SoftwareFrame(engine::HeadlessBackend& backend) : backend_(backend) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        const auto& screen = backend.engine().screen();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<engine::Renderer>(sdl_);
    }
    ~SoftwareFrame() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    void Draw() {
        Walk();
        SDL_RenderFlush(sdl_);
    }
    // As the window draws: the frame fingerprinted (and kept), then drawn when it differs from
    // the last one shown, by walking the scene again or from what the fingerprint kept.
    bool DrawIfChanged(bool fromRecord) {
        renderer_->SetFingerprintOnly(true);
        Walk();
        renderer_->SetFingerprintOnly(false);
        if (renderer_->fingerprint() == shown_) return false;
        shown_ = renderer_->fingerprint();
        if (fromRecord) renderer_->DrawRecorded();
        else Walk();
        SDL_RenderFlush(sdl_);
        return true;
    }

private:
    void Walk() {
        const auto& screen = backend_.engine().screen();
        backend_.view().Layout();
        renderer_->BeginFrame({0, 0, screen.width, screen.height}, engine::Color::black(), engine::Color::black());
        backend_.view().Draw(*renderer_);
        renderer_->EndFrame();
    }

    engine::HeadlessBackend& backend_;
    std::uint64_t shown_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

void BM_ColdStartToInteractivePlay(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Game game;
        frames = 0;
        while (!game.Interactive() && frames < 600) {
            game.backend.RunFrames(1);
            ++frames;
        }
        if (!game.Interactive()) state.SkipWithError("the Play stage never took a tap");
    }
    state.counters["frames"] = frames;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ColdStartToInteractivePlay)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame while the largest board flies in (the first 0.6 s of a game), per frame.
void FlyIn(benchmark::State& state, bool draw) {
    Game game;
    auto* play = game.ToLargestLevel();
    if (!play) return state.SkipWithError("no Play stage");
    std::unique_ptr<SoftwareFrame> frame;
    if (draw) frame = std::make_unique<SoftwareFrame>(game.backend);
    constexpr int FRAMES = 36;
    int tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play->StartGame();
        state.ResumeTiming();
        const auto start = Clock::now();
        for (int f = 0; f < FRAMES; ++f) {
            game.backend.RunFrames(1);
            if (frame) frame->Draw();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / FRAMES);
        tiles = int(play->GetAllFreePickTile().size());
    }
    state.counters["tiles"] = tiles;
    state.counters["peak_MB"] = PeakMegabytes();
}
void BM_FrameWhileLargestBoardFliesIn(benchmark::State& state) { FlyIn(state, false); }
void BM_FrameWhileLargestBoardFliesInDrawn(benchmark::State& state) { FlyIn(state, true); }
BENCHMARK(BM_FrameWhileLargestBoardFliesIn)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWhileLargestBoardFliesInDrawn)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame with the largest board at rest and nothing moving.
void Idle(benchmark::State& state, bool draw) {
    Game game;
    auto* play = game.ToLargestLevel();
    if (!play) return state.SkipWithError("no Play stage");
    play->StartGame();
    game.backend.Advance(2.0);
    std::unique_ptr<SoftwareFrame> frame;
    if (draw) frame = std::make_unique<SoftwareFrame>(game.backend);
    for (auto _ : state) {
        game.backend.RunFrames(1);
        if (frame) frame->Draw();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
void BM_FrameAtRest(benchmark::State& state) { Idle(state, false); }
void BM_FrameAtRestDrawn(benchmark::State& state) { Idle(state, true); }
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAtRestDrawn)->Unit(benchmark::kMicrosecond);

// The window's drawing after the engine's frame, per frame, while the largest board flies in
// (every frame differs: drawn) and at rest (none differs): walking the scene for the
// fingerprint and again for the picture (argument 0) or once, drawing from the record (1).
void WindowDraw(benchmark::State& state, bool flying) {
    Game game;
    auto* play = game.ToLargestLevel();
    if (!play) return state.SkipWithError("no Play stage");
    const bool fromRecord = state.range(0) != 0;
    SoftwareFrame frame(game.backend);
    constexpr int FRAMES = 36;
    int drawn = 0;
    if (!flying) {
        play->StartGame();
        game.backend.Advance(2.0);
        frame.DrawIfChanged(fromRecord);
    }
    for (auto _ : state) {
        if (flying) play->StartGame();
        double seconds = 0;
        drawn = 0;
        for (int f = 0; f < FRAMES; ++f) {
            game.backend.RunFrames(1);
            const auto start = Clock::now();
            drawn += frame.DrawIfChanged(fromRecord);
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        state.SetIterationTime(seconds / FRAMES);
    }
    state.counters["drawn"] = double(drawn) / FRAMES;
}
void BM_WindowDrawWhileLargestBoardFliesIn(benchmark::State& state) { WindowDraw(state, true); }
void BM_WindowDrawAtRest(benchmark::State& state) { WindowDraw(state, false); }
BENCHMARK(BM_WindowDrawWhileLargestBoardFliesIn)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowDrawAtRest)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Reading the level entry and map of the largest level and dealing its pictures.
void BM_LoadAndDealLargestLevel(benchmark::State& state) {
    engine::Engine eng;
    engine::Log::SetDebugEnabled(false);
    tessaro::LevelController* reader = nullptr;
    {
        engine::World::ConstructionScope scope(eng.world());
        reader = engine::SceneObject::Create("Reader")->AddComponent<tessaro::LevelController>();
    }
    const int level = LargestLevel();
    int tiles = 0;
    for (auto _ : state) {
        auto dealt = tessaro::sim::DealLevel(*reader, level);
        tiles = dealt.board.size();
        benchmark::DoNotOptimize(dealt);
    }
    state.counters["tiles"] = tiles;
    state.counters["level"] = level + 1;
}
BENCHMARK(BM_LoadAndDealLargestLevel)->Unit(benchmark::kMicrosecond);

// StartGame on the largest level: the old board removed, the new one read, dealt and built.
void BM_StartGameLargestLevel(benchmark::State& state) {
    Game game;
    auto* play = game.ToLargestLevel();
    if (!play) return state.SkipWithError("no Play stage");
    for (auto _ : state) {
        play->StartGame();
        state.PauseTiming();
        game.backend.RunFrames(1);  // the old board's deferred destroys
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartGameLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    largestLevel = FindLargestLevel();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
