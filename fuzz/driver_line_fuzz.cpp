// Fuzzes the automation driver's command lines: any bytes as one line, run against the game on
// the virtual clock. Every line gets exactly one line of JSON back. Lines that would write a
// file or run minutes of frames are only split, not run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/driver/driver.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/resources/resources.h"
#include "engine/runtime/engine.h"
#include "engine/stage/stages.h"
#include "game/stages/game_stages.h"

namespace {

struct Session {
    Session() : backend(engine, engine::HeadlessOptions{}), driver(backend) {
        spdlog::set_level(spdlog::level::off);  // the game's own warnings are noise here
        engine::Resources::SetRoot(TESSARO_FUZZ_ASSETS);
        tessaro::GameSetup setup;
        tessaro::RegisterGameStages(engine, setup);
        engine.stages().LoadNow("Load");
        backend.Advance(1.0);
    }
    engine::Engine engine;
    engine::HeadlessBackend backend;
    engine::Driver driver;
};

bool Runnable(const std::vector<std::string>& words) {
    if (words.empty()) return true;
    const std::string& name = words.front();
    if (name == "screenshot" || name == "quit") return false;
    if ((name == "advance" || name == "frames") && words.size() == 2) {
        double amount = std::atof(words[1].c_str());
        return name == "advance" ? amount <= 0.5 : amount <= 30;
    }
    return name != "advance" && name != "frames" && name != "drag";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session* session = new Session();
    std::string_view line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string_view::npos) return 0;  // the driver reads one line at a time
    std::vector<std::string> words;
    std::string error;
    if (!engine::SplitCommandLine(line, words, &error)) return 0;
    if (!Runnable(words)) return 0;
    const std::string answer = session->driver.Execute(line);
    if (answer.empty() || answer.front() != '{' || answer.find('\n') != std::string::npos) std::abort();
    return 0;
}
