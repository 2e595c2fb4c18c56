// A returning player through the automation driver, as the program runs it headless: the pause
// dialog's sound switch silences the next picks, the level list replays a finished level, and
// the theme dialog re-skins the board.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/driver/driver.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/stage/stages.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/services/ads_driver_commands.h"
#include "game/stages/game_stages.h"
#include "platform/settings.h"

namespace dialogs_test {
namespace {

using nlohmann::json;
using tessaro::Preference;

// Ends in a slash so that a dialog's name can be appended directly.
constexpr const char* DIALOGS = "GameController/CanvasDialog/Dialogs/";

// One game that lives through the whole scenario, so sound, level and theme choices made in one
// part are still in force in the next.
class Session {
public:
    Session() {
        engine::Resources::SetRoot(TESSARO_TEST_ASSETS);
        // Makes the random sequence, and with it the run, the same each time.
        engine::Random::Seed(20261223);
        engine::Log::SetDebugEnabled(false);
        Preference::ResetForTests();
        tessaro::ScreenManager::IsLoadScreen = false;
        // A player past the tutorial, playing level 3 with level 6 reached.
        auto& data = Preference::Instance().DataGame;
        data.TutDone = true;
        // Both numbers count from zero: 2 is shown as "Level 3", and 5 stands for the sixth level.
        data.CurrentLevel = 2;
        data.UnlockLevel = 5;
        tessaro::GameSetup setup;
        setup.settings = std::make_shared<const platform::Settings>(
            platform::LoadSettings(engine::Resources::Root(), {}).settings);
        // Stages are registered before LoadNow asks for one by name.
        tessaro::RegisterGameStages(eng, setup);
        tessaro::AddAdsDriverCommands(driver.commands());
        eng.stages().LoadNow("Load");
    }
    ~Session() { Preference::ResetForTests(); }

    json Run(const std::string& line) {
        json answer = json::parse(driver.Execute(line));
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    json Node(const std::string& path) { return Run("tree " + path)["tree"]; }
    // Returns the first component of the type, or a null value if there is none. Converting a
    // field of that null to a string or number throws, so a missing component ends the test
    // instead of passing quietly.
    static json Component(const json& node, const std::string& type) {
        for (const auto& c : node["components"])
            if (c["type"] == type) return c;
        return json();
    }
    // The node must exist, even if inactive: an unknown path fails in Run, and reading the missing
    // flag then throws.
    bool Active(const std::string& path) { return Node(path)["activeInHierarchy"].get<bool>(); }
    std::string Text(const std::string& path) { return Component(Node(path), "Text")["text"]; }
    // The scenario relies on each "events" command handing over only what happened since the
    // previous one. A bare "events" beforehand therefore throws away older entries, and calling
    // this twice in a row would leave nothing for the second call.
    std::vector<json> Events(const std::string& service) {
        std::vector<json> found;
        const json answer = Run("events");
        for (const auto& e : answer["events"])
            if (e["service"] == service) found.push_back(e);
        return found;
    }

    struct Tile {
        std::string path;
        int icon;
    };
    // Sorts tiles in one pass: picked ones are counted by picture into tray when the caller gives
    // one, tappable ones are returned, and covered ones are left out.
    std::vector<Tile> FreeTiles(std::map<int, int>* tray = nullptr) {
        std::vector<Tile> free;
        const json found = Run("find TileItem");
        for (const auto& path : found["paths"]) {
            json tile = Component(Node(path), "TileItem");
            if (tile["Picked"].get<bool>()) {
                if (tray) ++(*tray)[tile["IconId"].get<int>()];
            } else if (tile["pickable"].get<bool>()) {
                free.push_back({path, tile["IconId"]});
            }
        }
        return free;
    }
    // Picks free tiles, the picture the tray holds most of first, until a triple clears (the
    // first levels deal three pictures, so seven picks always make one).
    void ClearOneTriple() {
        // Remembered as the baseline; a later rise in CompleteTile is how the loop learns that a
        // triple has cleared.
        const int cleared = Component(Node("Play"), "PlayController")["CompleteTile"];
        // Three pictures with two tiles each make six without a triple, so the seventh pick must
        // complete one.
        for (int picks = 0; picks < 7; ++picks) {
            std::map<int, int> tray;
            auto free = FreeTiles(&tray);
            ASSERT_FALSE(free.empty());
            // Starts from the first free tile and changes only for a strictly higher count, so
            // ties keep the earlier tile. With two of picture 1 and one of picture 2 in the tray,
            // a free picture 1 wins; a picture not in the tray counts as zero.
            const Tile* choice = &free.front();
            for (const auto& t : free)
                if (tray[t.icon] > tray[choice->icon]) choice = &t;
            // Confirms that the press reached the chosen tile and not something lying over it.
            EXPECT_EQ(Run("tap " + choice->path)["pressed"], choice->path);
            Run("advance 0.6");
            // Read only after the advance, since a triple clears some time after the tap.
            if (Component(Node("Play"), "PlayController")["CompleteTile"].get<int>() > cleared) return;
        }
        FAIL() << "no triple cleared in seven picks";
    }

    engine::Engine eng;
    // The backend refers to eng and the driver to the backend, so the order of these members has
    // to stay.
    engine::HeadlessBackend backend{eng, engine::HeadlessOptions{}};
    engine::Driver driver{backend};
};

// Follows one player from start to finish; each part begins from the state the previous one left,
// so the steps cannot be reordered freely.
TEST(DialogsEndToEnd, SoundOffThenReplayAFinishedLevelThenAnotherTheme) {
    Session s;
    s.Run("advance 2");
    ASSERT_EQ(s.eng.stages().current(), "Play");
    ASSERT_EQ(s.Text("Play/Hud/LevelPlate/TextLevel"), "Level 3");

    // With sound on a cleared triple is heard.
    s.Run("events");
    s.ClearOneTriple();
    // Shows that sound is recorded at all, without which the silence expected later would prove
    // nothing.
    EXPECT_FALSE(s.Events("audio").empty());

    // Pause, switch sound off, back to the board.
    const std::string pause = std::string(DIALOGS) + "DialogPause";
    s.Run("tap Play/Hud/ButtonPause");
    s.Run("advance 0.5");
    ASSERT_TRUE(s.Active(pause));
    EXPECT_TRUE(s.Active(pause + "/Group/ButtonSound/GoSoundOn"));
    s.Run("tap " + pause + "/Group/ButtonSound");
    // Checked with no advance in between: the tap command itself carries the press through to the
    // setting.
    EXPECT_FALSE(Preference::Instance().DataGame.IsSound);
    EXPECT_FALSE(s.Active(pause + "/Group/ButtonSound/GoSoundOn"));
    EXPECT_TRUE(s.Active(pause + "/Group/ButtonSound/GoSoundOff"));
    // Inside the dialog, the button of this name closes it and returns to the board.
    s.Run("tap " + pause + "/Group/ButtonPause");
    s.Run("advance 0.3");
    EXPECT_FALSE(s.Active(pause));

    // The next picks, a cleared triple among them, make no sound at all.
    s.Run("events");
    // The same helper as with sound on, so a triple did clear and the only difference is the
    // switch.
    s.ClearOneTriple();
    EXPECT_TRUE(s.Events("audio").empty());

    // The level list opens on the chapter of the furthest level; level 2 is done: play it.
    const std::string levels = std::string(DIALOGS) + "DialogLevels";
    s.Run("tap Play/Hud/ButtonPause");
    s.Run("advance 0.5");
    // In this dialog ButtonResume leads to the level list, and the pause dialog gives way to it.
    s.Run("tap " + pause + "/Group/ButtonResume");
    s.Run("advance 0.5");
    ASSERT_TRUE(s.Active(levels));
    EXPECT_FALSE(s.Active(pause));
    EXPECT_EQ(s.Text(levels + "/Group/Ribbon/TextChapter"), "Chapter 1");
    EXPECT_EQ(s.Text(levels + "/Group/TextLevel"), "Level 3");
    // Grid nodes count from zero while their labels count from one, so Level1 carries the text
    // "2". Level5 below matches UnlockLevel 5 and is marked as the current one.
    const std::string entry = levels + "/Group/Grid/Level1/LevelItem";
    EXPECT_EQ(s.Text(entry + "/Button/TextLevel"), "2");
    EXPECT_TRUE(s.Active(entry + "/Button/GoDone"));
    EXPECT_TRUE(s.Active(levels + "/Group/Grid/Level5/LevelItem/Button/GoCurrent"));
    s.Run("events");
    s.Run("tap " + entry + "/Button");
    EXPECT_FALSE(s.Active(levels));
    // Replaying moves CurrentLevel back from 2 to 1 but must leave the furthest level reached at
    // 5.
    EXPECT_EQ(Preference::Instance().DataGame.CurrentLevel, 1);
    EXPECT_EQ(Preference::Instance().DataGame.UnlockLevel, 5);
    bool interstitial = false;
    // Older events were discarded just before the tap, so an interstitial found here belongs to
    // this level choice.
    for (const auto& e : s.Events("ads")) interstitial = interstitial || e["name"] == "show_interstitial";
    EXPECT_TRUE(interstitial) << "an interstitial follows the level choice";
    s.Run("ads close");
    s.Run("advance 1");
    EXPECT_EQ(s.Text("Play/Hud/LevelPlate/TextLevel"), "Level 2");
    s.ClearOneTriple();  // the chosen level plays

    // Themes: choose theme 1; background and tiles switch at once.
    const std::string themes = std::string(DIALOGS) + "DialogThemes";
    s.Run("tap Play/Hud/ButtonPause");
    s.Run("advance 0.5");
    s.Run("tap " + pause + "/Group/ButtonTheme");
    s.Run("advance 0.5");
    ASSERT_TRUE(s.Active(themes));
    // Theme 0 is the selection a reset player starts with; theme 3 shows that locked themes are
    // marked.
    EXPECT_TRUE(s.Active(themes + "/Group/Theme0/Button/GoSelect"));
    EXPECT_TRUE(s.Active(themes + "/Group/Theme3/Button/GoLock"));
    s.Run("tap " + themes + "/Group/Theme1/Button");
    EXPECT_EQ(Preference::Instance().DataGame.CurrentTheme, 1);
    EXPECT_TRUE(s.Active(themes + "/Group/Theme1/Button/GoSelect"));
    EXPECT_FALSE(s.Active(themes + "/Group/Theme0/Button/GoSelect"));
    EXPECT_EQ(s.Component(s.Node("Play/Background"), "Image")["sprite"], "Sprites/Backgrounds/Bg1");
    // Read while the dialog is still open, to show that the board changes at the tap and not on
    // closing.
    const auto free = s.FreeTiles();
    ASSERT_FALSE(free.empty());
    EXPECT_EQ(s.Component(s.Node(free.front().path), "Image")["sprite"], "Sprites/Tiles/Face1");
    // The sprite path holds the theme and then the picture: icon 4 under theme 1 gives
    // Sprites/Icons/1/4.
    EXPECT_EQ(s.Component(s.Node(free.front().path + "/Icon"), "Image")["sprite"],
              "Sprites/Icons/1/" + std::to_string(free.front().icon));
    s.Run("tap " + themes + "/Group/ButtonClose");
    s.Run("advance 0.2");
    EXPECT_FALSE(s.Active(themes));
}

}  // namespace
}  // namespace dialogs_test
