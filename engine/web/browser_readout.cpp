// The page's read-only window into the game, for the browser tests and benchmarks:
// tessaro_inspect("tree [PATH]") answers as the automation driver's `tree` does (screen
// rectangles in the game's screen pixels, origin top-left), "prefs" with the preference store,
// "events" with the device-service log since the last call, and "screen" with where the game's
// screen sits in the canvas and how many frames ran and were drawn, "parts" with the later
// downloads of the assets still pending and those the game asked for first. Taps stay real touches.
#include <emscripten.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/backend/sdl/window_backend.h"
#include "engine/probe/node_paths.h"
#include "engine/probe/scene_tree_json.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/later_files.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/service_log.h"
#include "engine/web/browser_loop.h"

namespace engine {
namespace {

nlohmann::json Answer(std::string_view command) {
    WindowBackend* window = RunningWindow();
    if (!window || !Engine::HasCurrent()) return {{"ok", false}, {"error", "the game is not running yet"}};
    Engine& engine = Engine::Current();
    const std::string_view word = command.substr(0, command.find(' '));
    const std::string_view rest = word.size() < command.size() ? command.substr(word.size() + 1) : std::string_view{};
    if (word == "tree") {
        if (rest.empty()) return {{"ok", true}, {"tree", InspectWorld(engine.world(), window->view())}};
        SceneObject* node = ResolveNodePath(engine.world(), rest);
        if (!node) return {{"ok", false}, {"error", "no node at '" + std::string(rest) + "'"}};
        return {{"ok", true}, {"tree", InspectNode(engine.world(), *node, window->view())}};
    }
    if (word == "prefs") {
        nlohmann::json prefs = nlohmann::json::object();
        for (const auto& [key, value] : engine.prefs().All()) prefs[key] = value;
        return {{"ok", true}, {"prefs", std::move(prefs)}};
    }
    if (word == "parts")
        return {{"ok", true}, {"pending", LaterFiles::PendingParts()}, {"wanted", LaterFiles::WantedParts()}};
    if (word == "events") return {{"ok", true}, {"events", ServiceLog::Drain()}};
    if (word == "screen") {
        const SDL_Rect r = window->screenRect();
        const Rect& safe = engine.screen().safeArea;
        return {{"ok", true},
                {"screen", {{"x", r.x}, {"y", r.y}, {"width", r.w}, {"height", r.h}}},
                {"safeArea", {{"x", safe.x}, {"y", safe.y}, {"width", safe.width}, {"height", safe.height}}},
                {"frames", engine.time().frameCount},
                {"framesDrawn", window->framesDrawn()}};
    }
    return {{"ok", false}, {"error", "commands: tree [PATH], prefs, events, screen"}};
}

}  // namespace
}  // namespace engine

// The answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessaro_inspect(const char* command) {
    static std::string answer;
    answer = engine::Answer(command ? command : "").dump();
    return answer.c_str();
}
