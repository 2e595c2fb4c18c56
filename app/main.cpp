// tessaro: the game in a portrait window, or headless on the virtual clock (tests, CI,
// screenshots, the automation driver).
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/data_folder.h"
#include "app/game_entry.h"
#include "app/options.h"
#include "engine/audio/alsa_errors.h"
#include "engine/runtime/engine.h"
#include "engine/driver/driver.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/driven_window.h"
#include "engine/backend/sdl/window_backend.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/file_prefs.h"
#include "engine/resources/later_files.h"
#include "engine/resources/resources.h"
#include "engine/stage/stages.h"

namespace {

// Reports on standard error and hands the exit code back, so main can end with "return Fail(...)"
// and still run its destructors. Code 2 marks a start that was refused, such as a bad option or an
// unusable folder; the default 1 is used for a screenshot that could not be written.
int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "tessaro: %s\n", message.c_str());
    return code;
}

// The signal handler does nothing but set this flag, and the driver's stop callbacks poll it. The
// type is one that a handler may write at any moment, and volatile makes each poll read it afresh.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int) { stopSignal = 1; }

// SIGTERM and SIGINT end a driver session as closing the window ends a windowed one: the game
// quits, and saves. Without SA_RESTART a read waiting for the next command returns at once.
void QuitOnStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The game's own font, for the window that says the data folder is in use.
constexpr const char* FOLDER_IN_USE_FONT = "Fonts/Comfortaa-Bold";

// Checks the far edges only, because ParseOptions has already refused a negative origin or an
// empty size. On a 1080x1920 screen, 0,100,1080,1820 fits exactly (100 + 1820 = 1920); a height of
// 1821 does not.
bool SafeAreaFits(const engine::Rect& r, int w, int h) { return r.x + r.width <= w && r.y + r.height <= h; }

// Registers first and loads second, since LoadNow looks a stage up by name. The launch data must
// be complete by now, including the driver's command table if there is one.
void StartGame(engine::Engine& engine, const tessaro::GameLaunch& launch) {
#ifdef TESSARO_HAS_GAME
    tessaro::RegisterGame(engine, launch);
#else
    tessaro::RegisterDemoScene(engine, launch);
#endif
    engine.stages().LoadNow(launch.demo ? tessaro::DemoStageName(*launch.demo) : tessaro::FIRST_STAGE);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are decoded into large blocks that are freed once uploaded: a fixed threshold keeps
    // such blocks out of the heap, so that freeing them gives the memory back.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::string error;
    auto options = tessaro::ParseOptions(argc, argv, &error);
    if (!options) return Fail(error, 2);
    if (options->help) {
        std::fputs(tessaro::Usage().c_str(), stdout);
        return 0;
    }
    // Standard output belongs to the driver's answers; every log line goes to standard error.
    engine::Log::UseStandardError();
    engine::KeepAlsaErrorsOffTheTerminal();

    engine::Resources::SetRoot(options->assets ? *options->assets : engine::Resources::DefaultRoot(argv[0]));
    if (std::error_code ec; !std::filesystem::is_directory(engine::Resources::Root(), ec)) {
        if (options->assets) return Fail("the assets folder " + options->assets->string() + " does not exist", 2);
        engine::Log::Warn("no assets folder at {}: pictures, sounds and levels will be missing",
                          engine::Resources::Root().string());
    }
    // The browser's first download: the files that come later are known by the index it holds.
    if (std::string why; !engine::LaterFiles::ReadIndex(engine::Resources::Root() / engine::LaterFiles::INDEX_FILE, &why))
        engine::Log::Warn("{}: every later file counts as missing", why);
    if (options->settings) {
        std::error_code ec;
        if (!std::filesystem::exists(*options->settings, ec))
            return Fail("the settings file " + options->settings->string() + " does not exist", 2);
        if (!std::filesystem::is_regular_file(*options->settings, ec))
            return Fail("the settings file " + options->settings->string() + " is not a regular file", 2);
    }
    if (options->seed)
        engine::Random::Seed(*options->seed);
    else
        engine::Random::SeedFromEntropy();

    // Declared before the engine: held until after its last save.
    std::optional<engine::DataDirLock> dataLock;
#ifdef __EMSCRIPTEN__
    // The page runs the frames after main's stack has unwound (its destructors run as it does,
    // with native exceptions): the engine lives as long as the page.
    static auto* const pageEngine = new engine::Engine;
    engine::Engine& engine = *pageEngine;
#else
    engine::Engine engine;
#endif
    if (auto dataDir = engine::ResolveDataDir(options->dataDir)) {
        dataLock = tessaro::ClaimDataFolder(*dataDir);
        if (dataLock->status() == engine::DataDirLock::Status::TAKEN) {
            std::optional<tessaro::SentenceWindowOptions> window;
            if (!options->headless && !options->driver)
                window = tessaro::SentenceWindowOptions{
                    engine::Resources::Find(FOLDER_IN_USE_FONT, {".ttf"}).value_or(FOLDER_IN_USE_FONT),
                    options->seconds, options->screenshot};
            tessaro::TellFolderInUse(*dataDir, dataLock->holder(), window);
            return tessaro::FOLDER_IN_USE_STATUS;
        }
        engine.SetDataDir(*dataDir);
        engine.SetPrefs(std::make_unique<engine::FilePreferenceStore>(*dataDir));
    } else if (options->dataDir) {
        return Fail("cannot use the data folder " + options->dataDir->string(), 2);
    } else {
        engine::Log::Warn("no data folder: progress is kept for this run only");
    }

    tessaro::GameLaunch launch;
    launch.headless = options->headless;
    launch.settingsFile = options->settings;
    launch.demo = options->demo;

    if (options->headless) {
        engine::HeadlessOptions ho;
        ho.width = options->screenWidth.value_or(ho.width);
        ho.height = options->screenHeight.value_or(ho.height);
        if (options->safeArea && !SafeAreaFits(*options->safeArea, ho.width, ho.height))
            return Fail("--safe-area does not fit in the screen", 2);
        ho.safeArea = options->safeArea;
        engine::HeadlessBackend backend(engine, ho);
        if (options->driver) {
            engine::Driver driver(backend);
            launch.driverCommands = &driver.commands();
            StartGame(engine, launch);
            QuitOnStopSignals();
            return driver.Run(std::cin, std::cout, [] { return stopSignal != 0; });
        }
        StartGame(engine, launch);
        backend.Advance(options->seconds.value_or(1.0));
        bool shot = !options->screenshot || backend.Screenshot(*options->screenshot, &error);
        engine.SendQuit();
        if (!shot) return Fail("cannot write the screenshot " + options->screenshot->string() + ": " + error);
        return 0;
    }

    engine::WindowOptions wo;
    wo.width = options->screenWidth.value_or(wo.width);
    wo.height = options->screenHeight.value_or(wo.height);
    wo.safeArea = options->safeArea;
    wo.maxSeconds = options->seconds.value_or(0);
    auto window = engine::WindowBackend::Open(engine, wo, &error);
    if (!window) return Fail(error + " (use --headless to run without a window)", 2);
    if (options->driver) {
        engine::DrivenWindow driven(*window);
        engine::Driver driver(driven);
        launch.driverCommands = &driver.commands();
        StartGame(engine, launch);
        QuitOnStopSignals();
        return driver.Run(std::cin, std::cout, [&window] { return stopSignal != 0 || window->closed(); });
    }
    StartGame(engine, launch);
#ifdef __EMSCRIPTEN__
    // The same for the window: Run hands it to the page's frame loop and unwinds.
    static std::unique_ptr<engine::WindowBackend> pageWindow;
    pageWindow = std::move(window);
    pageWindow->Run();
    return 0;
#endif
    window->Run();
    if (options->screenshot && !window->Screenshot(*options->screenshot, &error))
        return Fail("cannot write the screenshot " + options->screenshot->string() + ": " + error);
    return 0;
}
