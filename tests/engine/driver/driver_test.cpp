// The automation driver in-process, on a scene of its own: taps go through the pointer system
// (covered and disabled buttons behave as for a player), the inspector shows the tree, and bad
// lines are refused without ending the session.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/test_assets.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/service_log.h"
#include "engine/audio/audio.h"
#include "engine/driver/driver.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace {

using namespace engine;
using nlohmann::json;

// Sits on the canvas and counts what the engine tells its components, so a test can see that
// pause, resume and quit commands reach the scene and do so once.
class Notified final : public Component {
public:
    int pauses = 0, resumes = 0, quits = 0;

protected:
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
    void OnApplicationQuit() override { ++quits; }
};

// Engine, backend and driver each take the one before by reference, so their order of declaration
// matters: they are built in it and destroyed in reverse. SetUp then builds the scene that the
// tests share, and the positions, frame counts and paths they expect follow from it.
class DriverTest : public ::testing::Test {
protected:
    backend_test::TestAssets assets;
    Engine engine;
    HeadlessBackend backend{engine, HeadlessOptions{}};
    Driver driver{backend};
    SceneObject* canvas = nullptr;
    int playClicks = 0, lockedClicks = 0, coveredClicks = 0;
    Notified* notified = nullptr;
    RectTransform* content = nullptr;

    // Screen 1080 x 1920 = design canvas: node at (x, y) is centred on pixel (540 + x, 960 - y).
    SceneObject* Box(const char* name, SceneObject* parent, Vector2 at, Vector2 size) {
        auto* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        o->AddComponent<Image>();
        return o;
    }
    Button* ButtonAt(const char* name, SceneObject* parent, Vector2 at, int& clicks) {
        auto* b = Box(name, parent, at, {200, 100})->AddComponent<Button>();
        // The counter is held by reference, so it must live for as long as a tap can still reach
        // the button.
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    void SetUp() override {
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        notified = canvas->AddComponent<Notified>();
        auto* hud = SceneObject::Create("Hud", canvas);
        hud->AddComponent<RectTransform>();
        ButtonAt("ButtonPlay", hud, {0, 600}, playClicks);
        ButtonAt("ButtonLocked", hud, {0, 300}, lockedClicks)->SetInteractable(false);
        ButtonAt("ButtonCovered", hud, {0, 0}, coveredClicks);
        // Centred on pixel (540, 960), it spans 340 to 740 across and 810 to 1110 down, and so
        // hides the whole of ButtonCovered, 440 to 640 by 910 to 1010.
        Box("Cover", hud, {0, 0}, {400, 300});  // a later sibling draws, and takes taps, above
        auto* hidden = Box("Hidden", hud, {0, -300}, {100, 100});
        hidden->SetActive(false);

        auto* view = Box("List", canvas, {0, -600}, {400, 400});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content rests where the drag leaves it, so its position can be
        // checked straight after.
        scroll->inertia = false;
        scroll->movementType = MovementType::Clamped;
        // 1600 high in a view of 400, which leaves 1200 units to scroll.
        auto* c = Box("Content", view, {0, 0}, {400, 1600});
        content = RectTransform::Of(c);
        // Hung by its top edge from the top of the view: a y of 0 is the start of the list, and y
        // grows as the content is dragged up.
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        // This frame counts: each test starts at frame 1 and 1/60 s, which the expected times and
        // frame numbers below include.
        backend.RunFrames(1);
        // Drops whatever building the scene recorded, so that the events test finds only its own
        // entries.
        ServiceLog::Drain();
    }

    json Run(const std::string& line) {
        // A session gives its answers line by line, so a raw line break inside one would split it
        // in two. An answer that is not JSON makes the parse throw, which fails the test.
        std::string answer = driver.Execute(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << "one line per answer";
        return json::parse(answer);
    }
};

TEST_F(DriverTest, TapPressesAndReleasesOnTheNextFrameThroughThePointerSystem) {
    auto before = engine.time().frameCount;
    json a = Run("tap Canvas/Hud/ButtonPlay");
    ASSERT_TRUE(a["ok"]) << a;
    EXPECT_EQ(a["pressed"], "Canvas/Hud/ButtonPlay");
    // The node's centre (0, 600) in screen pixels counted from the top left: 540 + 0 and 960 -
    // 600.
    EXPECT_EQ(a["at"], json::array({540.0, 360.0}));
    // One frame for the press and one for the release; the click has been counted by the time the
    // answer comes.
    EXPECT_EQ(engine.time().frameCount - before, 2);
    EXPECT_EQ(playClicks, 1);

    // A disabled button still takes the press but does not click; a covered one gets nothing.
    a = Run("tap Canvas/Hud/ButtonLocked");
    EXPECT_EQ(a["pressed"], "Canvas/Hud/ButtonLocked");
    EXPECT_EQ(lockedClicks, 0);
    a = Run("tap Canvas/Hud/ButtonCovered");
    // The answer names the node that took the press, not the one asked for. A script that needs to
    // know whether its target was hit has to compare the two.
    EXPECT_EQ(a["pressed"], "Canvas/Hud/Cover");
    EXPECT_EQ(coveredClicks, 0);

    // tap_at: the same through screen pixels; empty screen presses nothing.
    a = Run("tap_at 540 360");
    EXPECT_EQ(a["pressed"], "Canvas/Hud/ButtonPlay");
    EXPECT_EQ(playClicks, 2);
    a = Run("tap_at 5 5");
    // Hitting nothing is not an error: the tap went through, and null says that no node was there.
    EXPECT_TRUE(a["ok"]);
    EXPECT_TRUE(a["pressed"].is_null());
}

TEST_F(DriverTest, TapRefusesWhatAPlayerCouldNotTap) {
    // The screen's pixels run from 0 to 1079 and 0 to 1919, so y = 1920 is the first row outside.
    // Reasons are matched as parts of the error text, so rewording an error in the driver can
    // break a case here.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"tap Canvas/Hud/Nothing", "no node"},
        {"tap Canvas/Hud/Hidden", "not active"},
        {"tap", "usage"},
        {"tap_at 1", "usage"},
        {"tap_at x y", "usage"},
        {"tap_at 1e300 1e300", "(1e+300, 1e+300) is off screen"},
        {"tap_at -1 5", "off screen"},
        {"tap_at 5 1920", "off screen"},
        {"drag -1 1560 540 0 0.5", "off screen"},
        {"drag 540 1560 1e300 0 0.5", "beyond any screen"},
        {"key Bogus", "'Bogus' is none"},
        {"key Ctrl+Shift", "usage"},
    };
    for (const auto& c : cases) {
        json a = Run(c.line);
        EXPECT_FALSE(a["ok"]) << c.line;
        EXPECT_NE(a["error"].get<std::string>().find(c.reason), std::string::npos) << c.line << ": " << a;
    }
    // Its centre is at pixel 540 + 2000 = 2540, beyond the width of 1080. The node exists and is
    // active, so the refusal comes from its place, not from the lookup.
    auto* far = Box("Far", canvas, {2000, 0}, {50, 50});
    (void)far;
    json a = Run("tap Canvas/Far");
    EXPECT_FALSE(a["ok"]);
    EXPECT_NE(a["error"].get<std::string>().find("off screen"), std::string::npos) << a;
    // None of the refused lines above may have clicked anything on the way.
    EXPECT_EQ(playClicks + lockedClicks + coveredClicks, 0);
}

TEST_F(DriverTest, DragScrollsAViewAcrossFrames) {
    auto before = engine.time().frameCount;
    // Up by 300 pixels over half a second, from the list's centre (540, 1560).
    json a = Run("drag 540 1560 540 1260 0.5");
    ASSERT_TRUE(a["ok"]) << a;
    // Half a second at 60 frames a second is 30, and two more come on top, as many as a tap takes
    // by itself.
    EXPECT_EQ(a["frames"], 32);
    EXPECT_EQ(engine.time().frameCount - before, 32);
    // The press lands on the content, which draws above the list's own image, yet the ScrollRect
    // that moves it sits on the parent.
    EXPECT_EQ(a["pressed"], "Canvas/List/Content");
    // One pixel is one canvas unit here, so the full way would be 300. The bound leaves room for a
    // part of the drag that does not scroll.
    EXPECT_GT(content->anchoredPosition().y, 250);
    // Four numbers lack the duration, and a negative duration is refused as well.
    EXPECT_FALSE(Run("drag 1 2 3 4")["ok"]);
    EXPECT_FALSE(Run("drag 1 2 3 4 -1")["ok"]);
}

TEST_F(DriverTest, TreeShowsNodesWithRectsAndComponents) {
    json a = Run("tree Canvas/Hud/ButtonLocked");
    ASSERT_TRUE(a["ok"]) << a;
    const json& node = a["tree"];
    EXPECT_EQ(node["name"], "ButtonLocked");
    EXPECT_EQ(node["path"], "Canvas/Hud/ButtonLocked");
    EXPECT_EQ(node["active"], true);
    EXPECT_EQ(node["activeInHierarchy"], true);
    EXPECT_EQ(node["position"], json::array({0.0, 300.0, 0.0}));
    // 300 canvas units are 3 world units, a scale of 100 to 1.
    EXPECT_EQ(node["worldPosition"], json::array({0.0, 3.0, 0.0}));
    // The rect is in screen pixels with y running down, while position has y running up: the
    // centre (0, 300) is pixel (540, 660), and half of 200 by 100 off it gives the corner (440,
    // 610).
    EXPECT_EQ(node["rect"], json({{"x", 440.0}, {"y", 610.0}, {"width", 200.0}, {"height", 100.0}}));
    // A button without children still has the array, so a reader can loop over it without a test.
    ASSERT_TRUE(node["children"].is_array());
    bool sawButton = false;
    for (const json& c : node["components"])
        if (c["type"] == "Button") {
            sawButton = true;
            EXPECT_EQ(c["interactable"], false);
        }
    EXPECT_TRUE(sawButton) << node["components"];

    json hidden = Run("tree Canvas/Hud/Hidden")["tree"];
    EXPECT_EQ(hidden["active"], false);

    json all = Run("tree");
    ASSERT_TRUE(all["ok"]);
    // Without a path the answer is a nameless node that holds the scene's top objects as its
    // children.
    EXPECT_TRUE(all["tree"]["name"].is_null());
    ASSERT_EQ(all["tree"]["children"].size(), 1u);
    EXPECT_EQ(all["tree"]["children"][0]["path"], "Canvas");
    EXPECT_FALSE(Run("tree Canvas/Nope")["ok"]);
}

TEST_F(DriverTest, FindListsNodesByComponentTypeInactiveOnesIncluded) {
    json a = Run("find Button");
    ASSERT_TRUE(a["ok"]);
    // The arrays are compared in order, so the paths must come in the order of the scene. Disabled
    // and covered buttons are listed too.
    EXPECT_EQ(a["paths"], json::array({"Canvas/Hud/ButtonPlay", "Canvas/Hud/ButtonLocked", "Canvas/Hud/ButtonCovered"}));
    Run("tree");  // reading changes nothing
    json images = Run("find Image");
    EXPECT_NE(std::find(images["paths"].begin(), images["paths"].end(), "Canvas/Hud/Hidden"), images["paths"].end());
    // A type no node has gives an empty list, so a misspelt name looks just like a type that is
    // not in the scene.
    EXPECT_EQ(Run("find Nothing")["paths"], json::array());
    EXPECT_FALSE(Run("find")["ok"]);
}

TEST_F(DriverTest, TimeAdvancesOnTheVirtualClock) {
    json a = Run("advance 0.5");
    ASSERT_TRUE(a["ok"]) << a;
    EXPECT_EQ(a["frames"], 30);
    // 30 frames of the command and the one from SetUp make 31. The clock moves by frames and not
    // by real time, so the sum comes out the same on a slow machine.
    EXPECT_NEAR(a["time"].get<double>(), 31.0 / 60.0, 1e-9);
    a = Run("frames 3");
    EXPECT_EQ(a["frames"], 3);
    // The frame number counts from the engine's start: 1 + 30 + 3.
    EXPECT_EQ(a["frame"], 34);
    // Comparisons with nan are false, so a plain test for a negative value would let it pass; 1e9
    // seconds would be 60 billion frames.
    for (const char* bad : {"advance", "advance -1", "advance nan", "advance 1e9", "advance 1 2", "frames 1.5",
                            "frames -2", "frames"})
        EXPECT_FALSE(Run(bad)["ok"]) << bad;
}

TEST_F(DriverTest, PrefsEventsAndAppNotifications) {
    engine.prefs().SetString("Tessaro", "<DataGame/>");
    EXPECT_EQ(Run("prefs")["prefs"], json({{"Tessaro", "<DataGame/>"}}));

    auto clip = std::make_shared<AudioClipData>(AudioClipData{"Audios/Effect/ss_taptile", "x.wav", 0.2f});
    // Playing a clip leaves a record in the same log as the vibration below, under the clip's name
    // rather than its file, x.wav.
    CurrentAudioDevice().PlayOneShot(clip, 0.5f);
    ServiceLog::Record("haptics", "vibrate", {{"milliseconds", 40}});
    json events = Run("events")["events"];
    ASSERT_EQ(events.size(), 2u) << events;
    EXPECT_EQ(events[0]["service"], "audio");
    EXPECT_EQ(events[0]["clip"], "Audios/Effect/ss_taptile");
    EXPECT_EQ(events[1]["service"], "haptics");
    EXPECT_EQ(events[1]["name"], "vibrate");
    EXPECT_EQ(events[1]["milliseconds"], 40);
    EXPECT_EQ(Run("events")["events"], json::array()) << "drained by the first call";

    EXPECT_TRUE(Run("pause")["ok"]);
    EXPECT_TRUE(Run("resume")["ok"]);
    EXPECT_EQ(notified->pauses, 1);
    EXPECT_EQ(notified->resumes, 1);
    EXPECT_FALSE(driver.quitRequested());
    // The command itself notifies the components: quits is 1 below without another frame being
    // run.
    EXPECT_TRUE(Run("quit")["ok"]);
    EXPECT_TRUE(driver.quitRequested());
    EXPECT_EQ(notified->quits, 1);
}

TEST_F(DriverTest, MalformedLinesAnswerWithAReasonAndTheSessionGoesOn) {
    for (const char* bad : {"", "   ", "bogus", "tap \"Canvas/Hud", "advance \"1"}) {
        json a = Run(bad);
        EXPECT_FALSE(a["ok"]) << bad;
        EXPECT_FALSE(a["error"].get<std::string>().empty());
    }
    // A quoted path keeps its spaces; the answer stays one line whatever the node's name holds.
    auto* odd = Box("Odd \"name\"\n", canvas, {300, 600}, {100, 100});
    odd->AddComponent<Button>();
    // After the C++ escapes the driver gets a quoted path in which \" stands for a quote and the
    // line break is raw. JSON writes that break as \n in the answer, so the one-line check in Run
    // still holds.
    json a = Run("tree \"Canvas/Odd \\\"name\\\"\n\"");
    EXPECT_TRUE(a["ok"]) << a;
    EXPECT_TRUE(Run("advance 0.1")["ok"]);
}

TEST_F(DriverTest, CommandsCanBeAdded) {
    driver.commands().Add("ads", "ads fill on|off", [](DriverContext&, const DriverArgs& args) {
        // The words leave out the command's own name: for "ads fill on" they are "fill" and "on",
        // so the count is 2 and words[1] is the switch.
        if (args.words.size() != 2) return DriverFail("usage: ads fill on|off");
        return DriverOk({{"fill", args.words[1] == "on"}});
    });
    EXPECT_EQ(Run("ads fill on")["fill"], true);
    EXPECT_FALSE(Run("ads")["ok"]);
    json help = Run("help")["commands"];
    // Help shows the usage text given to Add, not the bare name.
    EXPECT_NE(std::find(help.begin(), help.end(), "ads fill on|off"), help.end());
}

TEST_F(DriverTest, ScreenshotWritesThePicture) {
    auto file = assets.root() / "driver shot.png";
    // The path has a space in its last part and is sent without quotes, so the command has to take
    // the rest of the line as one path.
    json a = Run("screenshot " + file.string());
    ASSERT_TRUE(a["ok"]) << a;
    backend_test::Picture p(file);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.width(), 1080);
    SDL_Color c = p.At(540, 360);  // ButtonPlay's white image
    EXPECT_EQ(c.r, 255);
    // A folder that does not exist is not made for the picture; the command fails instead.
    EXPECT_FALSE(Run("screenshot " + (assets.root() / "no/such/folder/x.png").string())["ok"]);
}

}  // namespace

namespace {

class Quitter final : public engine::Component {
public:
    int quits = 0;
    bool armed = false;

protected:
    void Update() override {
        // Asks again in every frame that it is updated while armed, yet the quit must be announced
        // only once.
        if (armed) engine::Engine::Current().RequestQuit();
    }
    void OnApplicationQuit() override { ++quits; }
};

TEST_F(DriverTest, WhenTheGameQuitsTheSessionEndsAndTimeStops) {
    auto* quitter = canvas->AddComponent<Quitter>();
    backend.RunFrames(1);
    // Armed only after a frame has run, so the quit comes out of the first advance of the session,
    // in the middle of its second of play.
    quitter->armed = true;
    std::istringstream in("advance 1\nadvance 1\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out), 0);
    EXPECT_EQ(quitter->quits, 1);
    EXPECT_TRUE(driver.quitRequested());
    std::string answers = out.str();
    // Two lines went in and one answer came out: the session ended after the first advance and
    // left the second unanswered.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 1) << answers;
    auto frame = engine.time().frameCount;
    backend.Advance(1);
    // After the quit, even a direct call to the backend runs no further frame.
    EXPECT_EQ(engine.time().frameCount, frame);
}

}  // namespace

namespace {

TEST_F(DriverTest, SiblingsSharingANameGetPathsOfTheirOwn) {
    auto* row = SceneObject::Create("Row", canvas);
    row->AddComponent<RectTransform>();
    int clicks[3] = {0, 0, 0};
    // The tiles are centred on pixels 240, 540 and 840 across and span 1160 to 1260 down, clear of
    // Cover, which ends at 1110, and of List, which starts at 1360. Each has its own counter, so a
    // tap on the wrong one shows.
    for (int i = 0; i < 3; ++i) ButtonAt("Tile", row, {-300.0f + 300 * i, -250}, clicks[i]);
    backend.RunFrames(1);
    json found = Run("find Button");
    EXPECT_NE(std::find(found["paths"].begin(), found["paths"].end(), "Canvas/Row/Tile#2"), found["paths"].end())
        << found;
    // The number after # counts from zero, so #1 is the second tile and clicks[1] its counter.
    json a = Run("tap Canvas/Row/Tile#1");
    ASSERT_TRUE(a["ok"]) << a;
    EXPECT_EQ(a["pressed"], "Canvas/Row/Tile#1");
    EXPECT_EQ(clicks[0] + clicks[2], 0);
    EXPECT_EQ(clicks[1], 1);
    Run("tap Canvas/Row/Tile");  // a plain name: the first
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(Run("tree Canvas/Row/Tile#2")["tree"]["path"], "Canvas/Row/Tile#2");
    // A number past the last tile, a suffix that is no number and an empty one are refused;
    // falling back to the first tile would tap the wrong one unnoticed.
    for (const char* bad : {"tap Canvas/Row/Tile#3", "tap Canvas/Row/Tile#x", "tap Canvas/Row/Tile#"})
        EXPECT_FALSE(Run(bad)["ok"]) << bad;
}

}  // namespace
