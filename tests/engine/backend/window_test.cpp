// The window backend on SDL's dummy video driver: mouse presses and fingers land on the widgets
// under them through the letterbox, minimising pauses and restoring resumes, closing quits.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_assets.h"
#include "engine/runtime/engine.h"
#include "engine/backend/sdl/window_backend.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace {

using namespace engine;

class Notified final : public Component {
public:
    int pauses = 0, resumes = 0, quits = 0;

protected:
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
    void OnApplicationQuit() override { ++quits; }
};

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// A finger at a window point (SDL's finger positions are fractions of the window).
void PushFinger(Uint32 type, int x, int y, int windowWidth, int windowHeight) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = float(x) / float(windowWidth);
    e.tfinger.y = float(y) / float(windowHeight);
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

void PushWindow(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

struct WindowFixture {
    backend_test::TestAssets assets;
    Engine engine;
    std::unique_ptr<WindowBackend> window;
    Notified* notified = nullptr;
    RectTransform* button = nullptr;
    int clicks = 0;
    std::string error;

    explicit WindowFixture(double maxSeconds) {
        WindowOptions options;
        options.width = 1080;  // twice as wide as the portrait screen: bars of 270 on each side
        options.height = 960;
        options.maxSeconds = maxSeconds;
        window = WindowBackend::Open(engine, options, &error);
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        notified = canvas->AddComponent<Notified>();
        auto* node = SceneObject::Create("Button", canvas);
        button = node->AddComponent<RectTransform>();
        button->SetSizeDelta({200, 100});
        node->AddComponent<Image>();
        node->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }
};

TEST(WindowBackend, PressesLandThroughTheLetterboxAndMinimisingPauses) {
    WindowFixture f(0.25);
    if (!f.window) GTEST_SKIP() << "no window on this machine: " << f.error;
    EXPECT_EQ(f.engine.screen().width, 540);
    EXPECT_EQ(f.engine.screen().height, 960);
    // The button sits at the screen's centre, (270, 480), which is (540, 480) in the window.
    PushMouse(SDL_MOUSEBUTTONDOWN, 540, 480);
    PushMouse(SDL_MOUSEBUTTONUP, 540, 480);
    // A press on a bar reaches nothing.
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 480);
    PushMouse(SDL_MOUSEBUTTONUP, 100, 480);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    f.window->Run();
    EXPECT_EQ(f.clicks, 1);
    EXPECT_GT(f.engine.time().frameCount, 0);
    EXPECT_EQ(f.notified->pauses, 1);
    EXPECT_EQ(f.notified->resumes, 1);
    EXPECT_EQ(f.notified->quits, 1) << "the run's end is the app's quit";
}

TEST(WindowBackend, AFingerLandsWhereAMouseClickAtTheSamePointLands) {
    WindowFixture f(0);
    if (!f.window) GTEST_SKIP() << "no window on this machine: " << f.error;
    // Off the screen's centre, where a second letterbox would move a finger: the button spans
    // (70..170, 205..255) on the screen, (340..440, 205..255) in the window.
    f.button->SetAnchoredPosition({-300, 500});
    // Something moves, as in play: every frame is drawn, through the letterboxed viewport.
    auto* moving = SceneObject::Create("Moving", f.button->object()->parent());
    moving->AddComponent<RectTransform>()->SetSizeDelta({50, 50});
    moving->AddComponent<Image>();
    tween::LocalMove(moving, {0, -400, 0}, 0.5f)->SetLoops(-1, LoopType::Yoyo);
    f.window->RunFrames(2);
    struct Case {
        const char* what;
        int x, y;
        int clicks;
    };
    const Case cases[] = {
        {"the button's centre", 390, 230, 1},
        {"the button, near its outer corner", 345, 210, 1},
        {"the screen beside the button", 460, 230, 0},
        {"the bar left of the screen", 100, 230, 0},
        {"the bar right of the screen", 1000, 230, 0},
    };
    for (const Case& c : cases) {
        for (bool finger : {false, true}) {
            const int before = f.clicks;
            if (finger) {
                PushFinger(SDL_FINGERDOWN, c.x, c.y, 1080, 960);
                PushFinger(SDL_FINGERUP, c.x, c.y, 1080, 960);
            } else {
                PushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
                PushMouse(SDL_MOUSEBUTTONUP, c.x, c.y);
            }
            f.window->RunFrames(3);
            EXPECT_EQ(f.clicks - before, c.clicks) << (finger ? "finger on " : "mouse on ") << c.what;
        }
    }
}

TEST(WindowBackend, AroundTheScreenTheStageBackgroundRunsOnMirrored) {
    WindowFixture f(0);
    if (!f.window) GTEST_SKIP() << "no window on this machine: " << f.error;
    // A background of two halves, green and blue, under everything (the window is twice as
    // wide as the screen: 270 pixels around it on each side).
    f.assets.Picture("halves", 8, 8, [](int x, int) { return x < 4 ? 0x00ff00ffu : 0x0000ffffu; });
    auto* canvas = SceneObject::Create("Backdrop");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>()->SetSortingOrder(-1);
    auto* background = SceneObject::Create("Background", canvas);
    background->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    background->AddComponent<Image>()->SetSprite(LoadSprite("Sprites/halves"));
    f.engine.RunFrames(2);
    const auto file = f.assets.root() / "window.png";
    ASSERT_TRUE(f.window->Screenshot(file, nullptr, /*wholeWindow=*/true));
    backend_test::Picture shot(file);
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1080);
    // Each edge of the screen meets its own reflection (a plain repeat would put the other
    // half of the picture there): green runs on to the left, blue to the right.
    EXPECT_EQ(shot.At(300, 480).g, 255) << "the screen's left half";
    EXPECT_EQ(shot.At(260, 480).g, 255) << "just outside on the left";
    EXPECT_EQ(shot.At(20, 480).g, 255);
    EXPECT_EQ(shot.At(780, 480).b, 255) << "the screen's right half";
    EXPECT_EQ(shot.At(820, 480).b, 255) << "just outside on the right";
    EXPECT_EQ(shot.At(1060, 480).b, 255);
}

TEST(WindowBackend, KeysReachTheEngineWithTheirModifiers) {
    WindowFixture f(0.2);
    if (!f.window) GTEST_SKIP() << "no window on this machine: " << f.error;
    std::vector<std::string> keys;
    f.engine.keyboard().onKey.AddListener([&](const KeyPress& k) { keys.push_back(k.Name()); });
    for (auto [sym, mod] : {std::pair{SDLK_ESCAPE, KMOD_NONE}, std::pair{SDLK_z, KMOD_LCTRL}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = Uint16(mod);
        SDL_PushEvent(&e);
    }
    f.window->Run();
    EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "Ctrl+Z"}));
}

TEST(WindowBackend, ClosingTheWindowQuits) {
    WindowFixture f(30);
    if (!f.window) GTEST_SKIP() << "no window on this machine: " << f.error;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    f.window->Run();  // returns at once, not after 30 s
    EXPECT_EQ(f.notified->quits, 1);
    EXPECT_TRUE(f.engine.quitRequested());
}

}  // namespace
