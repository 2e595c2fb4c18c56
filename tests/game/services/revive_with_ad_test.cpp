// A player loses, asks for a revive and watches the rewarded video the simulated ad network
// shows, all through the automation driver; without fill the Revive button does nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/driver/driver.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/stage/stages.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/services/ads_driver_commands.h"
#include "game/stages/game_stages.h"
#include "platform/settings.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One tile as the driver reported it. It is a copy, so it goes stale after the next tap or
// advance; path is what the tap command takes.
struct Tile {
    std::string path;
    int icon;
    bool picked, pickable;
};

// Owns a complete headless game and reaches it through text commands to the driver. Preferences
// are process-wide, so they are reset both on the way in and on the way out.
class Session {
public:
    explicit Session(bool fill) {
        engine::Log::SetDebugEnabled(false);
        tessaro::Preference::ResetForTests();
        // This flag is static and would otherwise carry over from an earlier test in the same
        // process.
        tessaro::ScreenManager::IsLoadScreen = false;
        engine::Resources::SetRoot(TESSARO_TEST_ASSETS);
        dataDir = folder.path();
        auto loaded = platform::LoadSettings(TESSARO_TEST_ASSETS, dataDir);
        setup.settings = std::make_shared<const platform::Settings>(loaded.settings);
        setup.dataDir = dataDir;
        // The stages have to be registered before LoadNow can find "Load" by name, and the ads
        // commands before the first "ads fill" line below.
        tessaro::RegisterGameStages(eng, setup);
        tessaro::AddAdsDriverCommands(driver.commands());
        // A hard level with many pictures, past the tutorial: seven different picks lose.
        auto& record = tessaro::Preference::Instance().DataGame;
        record.TutDone = true;
        record.CurrentLevel = 250;
        record.UnlockLevel = 250;
        eng.stages().LoadNow("Load");
        Run("advance 2");
        // Fill is switched before the second advance, because that is when the rewarded video is
        // requested; with fill off, none is ready when the player asks for a revive.
        Run(std::string("ads fill ") + (fill ? "on" : "off"));
        Run("advance 2");  // the rewarded video loads
    }
    ~Session() {
        tessaro::Preference::ResetForTests();
    }
    // An answer without an "ok" field counts as a failure. The expectation does not stop the test,
    // and the answer is returned either way.
    json Run(const std::string& line) {
        json answer = json::parse(driver.Execute(line));
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    json Node(const std::string& path) { return Run("tree " + path)["tree"]; }
    // Goes to the driver directly instead of through Run, so a node that does not exist reads as
    // inactive rather than failing the test. That matters for the ad screen and the lose panel,
    // which are asked about when they may be absent.
    bool Active(const std::string& path) {
        json n = json::parse(driver.Execute("tree " + path));
        return n.value("ok", false) && n["tree"]["activeInHierarchy"].get<bool>();
    }
    // Finds the paths first, then asks for each node's tree to read the fields of its TileItem
    // component.
    std::vector<Tile> Tiles() {
        std::vector<Tile> out;
        const json found = Run("find TileItem");
        for (const auto& p : found["paths"]) {
            const json node = Node(p.get<std::string>());
            for (const auto& c : node["components"])
                if (c["type"] == "TileItem") out.push_back({p, c["IconId"], c["Picked"], c["pickable"]});
        }
        return out;
    }
    int TrayCount() {
        int n = 0;
        // Picked is a bool, so each tile in the tray adds one.
        for (const auto& t : Tiles()) n += t.picked;
        return n;
    }
    // Taps free tiles of pictures not yet in the tray until the lose panel shows.
    void LoseTheGame() {
        // Each round rereads the board and picks a picture the tray lacks, so no three alike can
        // clear and the tray fills up. The limit of 12 taps keeps the loop finite if the panel
        // never shows.
        for (int taps = 0; taps < 12 && !Active("Play/Hud/Lose"); ++taps) {
            auto tiles = Tiles();
            std::set<int> inTray;
            for (const auto& t : tiles)
                if (t.picked) inTray.insert(t.icon);
            const Tile* choice = nullptr;
            for (const auto& t : tiles)
                if (!t.picked && t.pickable && !inTray.count(t.icon)) { choice = &t; break; }
            // A failed ASSERT leaves only this helper, not the calling test, and needs a function
            // that returns void.
            ASSERT_TRUE(choice) << "no free tile of a new picture among " << tiles.size() << " in stage "
                                << eng.stages().current();
            Run("tap " + choice->path);
            // Gives the pick time to take effect before the next round reads which tiles are in
            // the tray.
            Run("advance 0.4");
        }
        Run("advance 1");
        ASSERT_TRUE(Active("Play/Hud/Lose")) << "the game was not lost";
    }

    // Declared first and so destroyed last: the folder outlives the engine that was given its
    // path.
    testing_support::TempFolder folder{"revive"};
    fs::path dataDir;
    engine::Engine eng;
    // The backend refers to eng and the driver to the backend, so these three must keep this order
    // of declaration.
    engine::HeadlessBackend backend{eng, engine::HeadlessOptions{}};
    engine::Driver driver{backend};
    tessaro::GameSetup setup;
};

}  // namespace

TEST(ReviveWithAd, TheRewardedVideoPaysForTheRevive) {
    Session s(true);
    s.LoseTheGame();
    EXPECT_EQ(s.TrayCount(), 7);
    ASSERT_TRUE(s.Active("Play/Hud/Lose/Group/ButtonRevive"));
    s.Run("tap Play/Hud/Lose/Group/ButtonRevive");
    s.Run("advance 0.5");
    EXPECT_TRUE(s.Active("AdNetwork/FullScreenAd")) << "the rewarded video is on screen";
    EXPECT_TRUE(s.Active("Play/Hud/Lose"));  // nothing is paid before the video's end
    // Finishing and closing are separate steps: the first ends the video, the second takes the ad
    // off the screen.
    s.Run("ads finish");
    s.Run("advance 0.5");
    s.Run("ads close");
    s.Run("advance 1");
    EXPECT_FALSE(s.Active("AdNetwork/FullScreenAd"));
    EXPECT_FALSE(s.Active("Play/Hud/Lose"));
    // Seven tiles were in the tray and the revive returns three, which leaves 7 - 3 = 4.
    EXPECT_EQ(s.TrayCount(), 4) << "the three latest tiles went back to the board";
    bool rewardLogged = false;
    const json events = s.Run("events");
    for (const auto& e : events["events"])
        rewardLogged = rewardLogged || (e["service"] == "analytics" && e["name"] == "watch_ads_reward");
    EXPECT_TRUE(rewardLogged);
}

TEST(ReviveWithAd, WithoutFillReviveDoesNothing) {
    Session s(false);
    s.LoseTheGame();
    s.Run("tap Play/Hud/Lose/Group/ButtonRevive");
    s.Run("advance 1");
    // Holds whether the ad node is hidden or was never created, since Active accepts both.
    EXPECT_FALSE(s.Active("AdNetwork/FullScreenAd"));
    EXPECT_TRUE(s.Active("Play/Hud/Lose"));
    // The full tray shows that no tile went back to the board without a video.
    EXPECT_EQ(s.TrayCount(), 7);
}
