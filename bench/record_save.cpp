// What saving the player's record costs: the check the root controller makes every frame when
// nothing changed, and one save of a changed record into the durable preference file (text,
// temporary file, flush to the device, rename, flush of the folder). Run in a temporary folder on
// the machine's own disk: the flushes dominate and depend on it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/file_prefs.h"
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

}  // namespace

BENCHMARK_MAIN();
