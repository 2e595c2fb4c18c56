// The driver's own commands. Everything goes through what a player has: frames of time, pointer
// presses on screen pixels (so covered or disabled widgets behave as for a player) and the app
// notifications the platform sends.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/runtime/engine.h"
#include "engine/runtime/service_log.h"
#include "engine/audio/audio.h"
#include "engine/core/number_text.h"
#include "engine/driver/driver_commands.h"
#include "engine/probe/node_paths.h"
#include "engine/probe/scene_tree_json.h"
#include "engine/backend/driven_backend.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/scene_view.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// The usage texts of advance and frames spell these two limits out as plain numbers, so a new
// value here has to be carried over there by hand.
constexpr double kMaxAdvanceSeconds = 3600;
constexpr long kMaxFrames = 216000;  // an hour of frames
// A drag moves the pointer once a frame of the virtual clock (a window runs as many real frames).
constexpr double kDragStep = HeadlessBackend::kFrameDelta;

std::optional<double> Number(const std::string& word) { return ParseDoubleText(word); }

// Takes a word only when the whole of it is a decimal integer: "12x" and "1e3" stop early and are
// refused, as are "+5" and an empty word. A value too large for long sets ec instead of wrapping.
// Negative numbers pass; the caller checks the range.
std::optional<long> WholeNumber(const std::string& word) {
    long v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return v;
}

// The key "time" carries the unscaled clock and "gameTime" the engine's own time. Handlers call
// this after running their frames, to answer the moment reached.
nlohmann::json Clock(Engine& engine) {
    return {{"time", engine.time().unscaledTime}, {"gameTime", engine.time().time},
            {"frame", engine.time().frameCount}};
}

// A press that nobody received is answered as JSON null, not as a failure. Both branches are
// wrapped in json because the conditional needs one common type.
nlohmann::json PressedPath(const World& world, const SceneObject* pressed) {
    return pressed ? nlohmann::json(NodePath(world, *pressed)) : nlohmann::json(nullptr);
}

bool OnScreen(Engine& engine, Vector2 p) {
    const ScreenState& s = engine.screen();
    return p.x >= 0 && p.y >= 0 && p.x < float(s.width) && p.y < float(s.height);
}

// Why a player could not put a finger at (x, y), or nothing when they could.
std::optional<std::string> OffScreen(Engine& engine, double x, double y) {
    const ScreenState& s = engine.screen();
    // Written as what must hold, so a NaN, which fails these comparisons, falls through to the
    // message instead of passing.
    if (x >= 0 && y >= 0 && x < double(s.width) && y < double(s.height)) return std::nullopt;
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g) is off screen (%d x %d pixels)", x, y, s.width, s.height);
    return std::string(text);
}

std::string Pixel(Vector2 p) {
    std::string out = "(";
    out += std::to_string(p.x);
    out += ", ";
    out += std::to_string(p.y);
    out += ')';
    return out;
}

// Press at p, release on the next frame; answers who received the press.
nlohmann::json Tap(DriverContext& ctx, Vector2 p) {
    EventSystem& events = ctx.backend.view().events();
    events.QueuePointerDown(p);
    ctx.backend.RunFrames(1);
    SceneObject* pressed = events.lastPressed();
    // The path is taken before the release is queued: the frame that delivers it may run a click
    // that changes the scene, and the pointer could then be stale.
    nlohmann::json answer = {{"pressed", PressedPath(ctx.engine.world(), pressed)}, {"at", {p.x, p.y}}};
    events.QueuePointerUp(p);
    ctx.backend.RunFrames(1);
    answer["frames"] = 2;
    return DriverOk(std::move(answer));
}

nlohmann::json Advance(DriverContext& ctx, const DriverArgs& args) {
    auto s = args.words.size() == 1 ? Number(args.words[0]) : std::nullopt;
    if (!s || *s < 0 || *s > kMaxAdvanceSeconds) return DriverFail("usage: advance SECONDS (0 to 3600)");
    int frames = ctx.backend.Advance(*s);
    nlohmann::json answer = Clock(ctx.engine);
    answer["frames"] = frames;
    return DriverOk(std::move(answer));
}

nlohmann::json Frames(DriverContext& ctx, const DriverArgs& args) {
    auto n = args.words.size() == 1 ? WholeNumber(args.words[0]) : std::nullopt;
    if (!n || *n < 0 || *n > kMaxFrames) return DriverFail("usage: frames N (0 to 216000)");
    ctx.backend.RunFrames(int(*n));
    nlohmann::json answer = Clock(ctx.engine);
    answer["frames"] = *n;
    return DriverOk(std::move(answer));
}

// Works on args.rest, not on words, so a node name with spaces needs no quotes. It presses a
// point, not the node: when something covers the centre, the answer is still ok and "pressed"
// names what took the press.
nlohmann::json TapNode(DriverContext& ctx, const DriverArgs& args) {
    if (args.rest.empty())
        return DriverFail("usage: tap PATH (node names from a root, e.g. Canvas/Hud/ButtonPause; Name#k for the k-th of siblings sharing a name)");
    SceneObject* node = ResolveNodePath(ctx.engine.world(), args.rest);
    if (!node) return DriverFail("no node at '" + args.rest + "'");
    if (!node->activeInHierarchy()) return DriverFail("'" + args.rest + "' is not active: nothing to tap");
    // Laid out now, because the tree may have changed since the last frame and the centre would be
    // read from old positions.
    ctx.backend.view().Layout();
    auto centre = ctx.backend.view().ScreenCentre(node);
    if (!centre) return DriverFail("'" + args.rest + "' is not in a canvas: it has no place on screen");
    if (!OnScreen(ctx.engine, *centre)) return DriverFail("'" + args.rest + "' is off screen at " + Pixel(*centre));
    return Tap(ctx, *centre);
}

nlohmann::json TapAt(DriverContext& ctx, const DriverArgs& args) {
    auto x = args.words.size() == 2 ? Number(args.words[0]) : std::nullopt;
    auto y = args.words.size() == 2 ? Number(args.words[1]) : std::nullopt;
    if (!x || !y) return DriverFail("usage: tap_at X Y (screen pixels, origin top-left)");
    // Compared before narrowing: 1e300 would become an infinity that presses nothing, answered ok.
    if (auto off = OffScreen(ctx.engine, *x, *y)) return DriverFail(*off);
    return Tap(ctx, {float(*x), float(*y)});
}

// A key pressed as on the window's keyboard, delivered in the next frame.
nlohmann::json Key(DriverContext& ctx, const DriverArgs& args) {
    auto press = args.words.size() == 1 ? KeyPress::Parse(args.words[0]) : std::nullopt;
    if (!press)
        return DriverFail("usage: key NAME (a key as SDL names keys, with modifiers: Escape, Return, Space, Left, Ctrl+Z, "
                          "F11); '" + (args.words.empty() ? std::string() : args.words[0]) + "' is none");
    ctx.engine.keyboard().Queue(*press);
    ctx.backend.RunFrames(1);
    return DriverOk({{"key", press->Name()}, {"frames", 1}});
}

nlohmann::json Drag(DriverContext& ctx, const DriverArgs& args) {
    std::optional<double> n[5];
    bool ok = args.words.size() == 5;
    // With a wrong word count the loop is never entered, so words[i] stays in range; otherwise it
    // stops at the first word that is no number.
    for (int i = 0; ok && i < 5; ++i) ok = (n[i] = Number(args.words[i])).has_value();
    if (!ok || *n[4] < 0 || *n[4] > 60) return DriverFail("usage: drag X1 Y1 X2 Y2 SECONDS (0 to 60)");
    // The press lands on the screen; the finger may then slide off it, but not to infinity.
    if (auto off = OffScreen(ctx.engine, *n[0], *n[1])) return DriverFail(*off);
    // Tested as float, since a double such as 1e39 is finite but becomes infinite once narrowed.
    // The start needs no such test: it already lies on the screen.
    if (!std::isfinite(float(*n[2])) || !std::isfinite(float(*n[3])))
        return DriverFail("drag: the end point is beyond any screen");
    Vector2 from{float(*n[0]), float(*n[1])}, to{float(*n[2]), float(*n[3])};
    // One step per frame of the virtual clock, rounded up. The 1e-6 absorbs rounding in the
    // division: 30.0000001 gives 30 steps, not 31. Zero seconds gives 0, raised to 1, so the
    // pointer still travels to the end point.
    int steps = std::max(1, int(std::ceil(*n[4] / kDragStep - 1e-6)));
    EventSystem& events = ctx.backend.view().events();
    events.QueuePointerDown(from);
    ctx.backend.RunFrames(1);
    SceneObject* pressed = events.lastPressed();
    nlohmann::json answer = {{"pressed", PressedPath(ctx.engine.world(), pressed)}};
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1/steps because the press already stood at the start, and ends at exactly 1:
        // with 4 steps from x 100 to 300 the moves go to 150, 200, 250 and 300.
        float t = float(i) / float(steps);
        events.QueuePointerMove(from + (to - from) * t);
        ctx.backend.RunFrames(1);
    }
    events.QueuePointerUp(to);
    ctx.backend.RunFrames(1);
    answer["frames"] = steps + 2;
    return DriverOk(std::move(answer));
}

nlohmann::json Tree(DriverContext& ctx, const DriverArgs& args) {
    ctx.backend.view().Layout();
    if (args.rest.empty()) return DriverOk({{"tree", InspectWorld(ctx.engine.world(), ctx.backend.view())}});
    SceneObject* node = ResolveNodePath(ctx.engine.world(), args.rest);
    if (!node) return DriverFail("no node at '" + args.rest + "'");
    return DriverOk({{"tree", InspectNode(ctx.engine.world(), *node, ctx.backend.view())}});
}

nlohmann::json Find(DriverContext& ctx, const DriverArgs& args) {
    if (args.words.size() != 1) return DriverFail("usage: find TYPE (a component type name, e.g. Button)");
    return DriverOk({{"paths", FindByType(ctx.engine.world(), args.words[0])}});
}

nlohmann::json Prefs(DriverContext& ctx, const DriverArgs& args) {
    if (!args.words.empty()) return DriverFail("usage: prefs");
    // Made an object from the start: a default json is null, and a store without entries would
    // answer null instead of {}.
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : ctx.engine.prefs().All()) prefs[key] = value;
    return DriverOk({{"prefs", std::move(prefs)}});
}

// Builds the handlers of both pause and resume, which differ only in the flag. It is captured by
// value, as the handler outlives this call. The audio device is switched before the game hears of
// it.
DriverHandler Pause(bool paused) {
    return [paused](DriverContext& ctx, const DriverArgs& args) {
        if (!args.words.empty()) return DriverFail(paused ? "usage: pause" : "usage: resume");
        CurrentAudioDevice().PauseAll(paused);
        ctx.engine.SendPause(paused);
        return DriverOk();
    };
}

// The game is told first, then the flag is raised; nothing is torn down here, so the answer can
// still be sent.
nlohmann::json Quit(DriverContext& ctx, const DriverArgs&) {
    ctx.engine.SendQuit();
    ctx.quit = true;
    return DriverOk();
}

nlohmann::json Screenshot(DriverContext& ctx, const DriverArgs& args) {
    if (args.rest.empty()) return DriverFail("usage: screenshot FILE");
    std::string error;
    if (!ctx.backend.Screenshot(args.rest, &error)) return DriverFail("cannot write '" + args.rest + "': " + error);
    return DriverOk({{"file", args.rest}});
}

nlohmann::json Events(DriverContext&, const DriverArgs& args) {
    if (!args.words.empty()) return DriverFail("usage: events");
    return DriverOk({{"events", ServiceLog::Drain()}});
}

}  // namespace

// Later additions replace entries of the same name, so call this before adding commands that are
// meant to override a built-in one.
void AddBuiltinCommands(DriverCommands& commands) {
    commands.Add("advance", "advance SECONDS", Advance);
    commands.Add("frames", "frames N", Frames);
    commands.Add("tap", "tap PATH", TapNode);
    commands.Add("tap_at", "tap_at X Y", TapAt);
    commands.Add("drag", "drag X1 Y1 X2 Y2 SECONDS", Drag);
    commands.Add("key", "key NAME", Key);
    commands.Add("tree", "tree [PATH]", Tree);
    commands.Add("find", "find TYPE", Find);
    commands.Add("prefs", "prefs", Prefs);
    commands.Add("pause", "pause", Pause(true));
    commands.Add("resume", "resume", Pause(false));
    commands.Add("quit", "quit", Quit);
    commands.Add("screenshot", "screenshot FILE", Screenshot);
    commands.Add("events", "events", Events);
    // Holds the table by reference, so the table must outlive the handler and stay at its address.
    // The list is built at each call and so includes commands added later, in the map's name
    // order.
    commands.Add("help", "help", [&commands](DriverContext&, const DriverArgs&) {
        nlohmann::json usage = nlohmann::json::array();
        for (const auto& [name, entry] : commands.entries()) usage.push_back(entry.usage);
        return DriverOk({{"commands", std::move(usage)}});
    });
}

}  // namespace engine
