// What the nesting bound costs the readers of outside documents: the pass that measures a JSON
// document's depth before it is parsed, on every shipped board map and on the shipped layouts,
// beside the whole read it precedes; and how soon a document nested hundreds of thousands deep
// is refused (the remote configuration's 400,000 levels, the record's 110,000).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/nesting.h"
#include "engine/prefs/prefs_xml.h"
#include "game/levels/level_data.h"
#include "platform/remote_config_document.h"

namespace {

std::vector<std::string> ShippedFiles(const char* folder) {
    std::vector<std::string> texts;
    const auto root = std::filesystem::path(TESSARO_BENCH_ASSETS) / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

const std::vector<std::string>& Maps() {
    static const std::vector<std::string> maps = ShippedFiles("Levels/MapData");
    return maps;
}

void BM_NestingPassOnEveryShippedMap(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& text : Maps()) benchmark::DoNotOptimize(engine::JsonNestingProblem(text));
    state.counters["maps"] = double(Maps().size());
}
BENCHMARK(BM_NestingPassOnEveryShippedMap)->Unit(benchmark::kMillisecond);

void BM_ReadEveryShippedMap(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& text : Maps()) {
            tessaro::level_data::DataProblems problems;
            if (auto json = tessaro::level_data::ParseJson(text, problems))
                benchmark::DoNotOptimize(tessaro::level_data::ReadBoardMap(*json, problems));
        }
}
BENCHMARK(BM_ReadEveryShippedMap)->Unit(benchmark::kMillisecond);

void BM_NestingPassOnEveryShippedLayout(benchmark::State& state) {
    static const std::vector<std::string> layouts = ShippedFiles("Layouts");
    for (auto _ : state)
        for (const auto& text : layouts)
            benchmark::DoNotOptimize(engine::JsonNestingProblem(text, engine::MAX_LAYOUT_DEPTH));
    state.counters["layouts"] = double(layouts.size());
}
BENCHMARK(BM_NestingPassOnEveryShippedLayout)->Unit(benchmark::kMicrosecond);

void BM_RefuseARemoteDocument400000Deep(benchmark::State& state) {
    const std::string text = R"({"entries":{"time_watchads":)" + std::string(400000, '[') + std::string(400000, ']') + "}}";
    engine::Log::SetDebugEnabled(false);
    spdlog::set_level(spdlog::level::err);  // the refusal's warning, once per run, is not measured
    for (auto _ : state) benchmark::DoNotOptimize(platform::ParseRemoteConfigDocument(text));
    spdlog::set_level(spdlog::level::info);
}
BENCHMARK(BM_RefuseARemoteDocument400000Deep)->Unit(benchmark::kMicrosecond);

void BM_RefuseAPreferenceFile110000Deep(benchmark::State& state) {
    std::string text = "<map><string name=\"Tessaro\">a</string>";
    for (int i = 0; i < 110000; ++i) text += "<x>";
    for (int i = 0; i < 110000; ++i) text += "</x>";
    text += "</map>";
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(engine::ReadPrefsXml(text, error));
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_RefuseAPreferenceFile110000Deep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
