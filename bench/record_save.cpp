// What saving the player's record costs: the check the root controller makes every frame when
// nothing changed, and one save of a changed record into the durable preference file (text,
// temporary file, flush to the device, rename, flush of the folder). The same for the game in
// progress, on a board of the largest shipped level's 225 tiles: the look the play controller
// takes every frame, its text, taking it up at the next start, and one durable write. Run in a
// temporary folder on the machine's own disk: the flushes dominate and depend on it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/file_prefs.h"
#include "game/board/kept/kept_game_check.h"
#include "game/board/kept/kept_game_snapshot.h"
#include "game/board/kept/kept_game_store.h"
#include "game/board/kept/kept_game_text.h"
#include "game/core/data_game_xml.h"
#include "game/core/preference.h"

namespace {

class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaro-bench-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data())) path_ = name.data();
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A live record in a durable store, as the game has it.
struct SavingGame {
    SavingGame() {
        engine::Log::SetDebugEnabled(false);
        engine.SetPrefs(std::make_unique<engine::FilePreferenceStore>(folder.path()));
        tessaro::Preference::ResetForTests();
        tessaro::Preference::Instance();
    }
    ~SavingGame() { tessaro::Preference::ResetForTests(); }
    TempDataFolder folder;
    engine::Engine engine;
};

void BM_CheckUnchangedRecord(benchmark::State& state) {
    SavingGame game;
    auto& preference = tessaro::Preference::Instance();
    for (auto _ : state) preference.SaveChanges();
}
BENCHMARK(BM_CheckUnchangedRecord);

void BM_RecordToText(benchmark::State& state) {
    tessaro::DataGame record;
    for (auto _ : state) benchmark::DoNotOptimize(tessaro::DataGameXml::Write(record));
}
BENCHMARK(BM_RecordToText);

void BM_SaveChangedRecordDurably(benchmark::State& state) {
    SavingGame game;
    auto& preference = tessaro::Preference::Instance();
    for (auto _ : state) {
        ++preference.DataGame.NumRevive;
        preference.SaveChangesNow();
    }
}
BENCHMARK(BM_SaveChangedRecordDurably)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Three layers of 75 tiles (the largest shipped board has 225), a triple cleared and two tiles
// in the tray.
struct GameInPlay {
    GameInPlay() {
        for (int l = 0; l < 3; ++l) {
            tessaro::LayerInfo layer{{50 * l, 50 * l, 0}, l, {}};
            for (int x = 0; x < 15; ++x)
                for (int y = 0; y < 5; ++y) layer.TilePosition.push_back({100 * x, -100 * y, 0});
            level.LayerInfos.push_back(layer);
        }
        std::vector<std::int32_t> pictures;
        for (int i = 0; i < 225; ++i) pictures.push_back((i / 3) % 40);
        board = tessaro::BoardModel::FromLevel(level, pictures);
        // The top layer's first five tiles: a triple and two more.
        for (int i = 150; i < 155; ++i) board.Pick(i);
        tessaro::SnapshotBoard(board, level, game);
        rules.level = level.Level;
        rules.layers = level.LayerInfos;
        rules.tutorialDone = true;
    }
    tessaro::LevelInfo level;
    tessaro::BoardModel board;
    tessaro::KeptGame game;
    tessaro::KeptGameRules rules;
};

void BM_LookAtTheGameInProgress(benchmark::State& state) {
    GameInPlay play;
    tessaro::KeptGame now;
    for (auto _ : state) {
        tessaro::SnapshotBoard(play.board, play.level, now);
        benchmark::DoNotOptimize(now == play.game);
    }
}
BENCHMARK(BM_LookAtTheGameInProgress);

void BM_GameInProgressToText(benchmark::State& state) {
    GameInPlay play;
    std::size_t bytes = 0;
    for (auto _ : state) bytes = tessaro::WriteKeptGame(play.game).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_GameInProgressToText)->Unit(benchmark::kMicrosecond);

void BM_TakeUpTheGameInProgress(benchmark::State& state) {
    GameInPlay play;
    const std::string text = tessaro::WriteKeptGame(play.game);
    for (auto _ : state) {
        std::string problem;
        auto game = tessaro::ReadKeptGame(text, problem);
        if (!game || tessaro::KeptGameProblem(*game, play.rules)) state.SkipWithError("the game did not fit");
    }
}
BENCHMARK(BM_TakeUpTheGameInProgress)->Unit(benchmark::kMicrosecond);

void BM_KeepChangedGameDurably(benchmark::State& state) {
    SavingGame saving;
    GameInPlay play;
    tessaro::KeptGameStore store;
    for (auto _ : state) {
        ++play.game.revives;
        store.Keep(play.game, /*now=*/true);
    }
}
BENCHMARK(BM_KeepChangedGameDurably)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
