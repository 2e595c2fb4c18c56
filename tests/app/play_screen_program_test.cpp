// The game itself on a notched phone screen, through the automation driver: the HUD, the tray
// and the tutorial bubble keep inside the safe area and clear of each other, every button of
// the game carries the press effect, and the win panel's Next button glints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/program_session.h"
#include "support/temp_folder.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;
using nlohmann::json;

struct Box {
    double x, y, w, h;  // screen pixels, y down
    double bottom() const { return y + h; }
};

Box RectOf(const json& answer) {
    const json& r = answer["tree"]["rect"];
    return {r["x"].get<double>(), r["y"].get<double>(), r["width"].get<double>(), r["height"].get<double>()};
}

TEST(PlayScreenProgram, ANotchedPhoneKeepsTheHudInsideTheSafeArea) {
    if (!fs::exists(TessaroProgram())) GTEST_SKIP() << "the program is not built";
    // A 1080 x 2340 phone with a 140-pixel notch on top and a 100-pixel gesture bar below.
    const std::vector<std::string> nodes{"Play/Hud/ButtonPause", "Play/Hud/LevelPlate", "Play/Hud/Progress",
                                         "Play/Hud/TextTut", "Play/Hud/TrayArea/Tray",
                                         "Play/Hud/Boosters/ButtonRedo"};
    std::vector<std::string> script{"advance 3"};
    for (auto& n : nodes) script.push_back("tree " + n);
    script.insert(script.end(), {"find AdditionButton", "find Button", "tree Play/Hud/Win/Group/ButtonNext", "quit"});
    TempFolder dir("program");
    auto answers = RunScript(dir.path(),
                             {"--headless", "--driver", "--screen", "1080x2340", "--safe-area", "0,100,1080,2100",
                              "--data-dir", (dir.path() / "data").string()},
                             script);
    ASSERT_EQ(answers.size(), script.size());
    for (const auto& a : answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();

    std::vector<Box> boxes;
    for (std::size_t i = 0; i < nodes.size(); ++i) boxes.push_back(RectOf(answers[1 + i]));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(nodes[i]);
        EXPECT_GE(boxes[i].y, 140 - 0.5);              // below the notch
        EXPECT_LE(boxes[i].bottom(), 2340 - 100 + 0.5);  // above the gesture bar
    }
    // The pause button keeps its distance from the safe area's top edge (50 units on 1080 wide).
    EXPECT_NEAR(boxes[0].y, 140 + 50, 0.5);
    // Stacked as on a plain screen: progress bar, then the bubble; the tray above the boosters.
    EXPECT_LE(boxes[2].bottom(), boxes[3].y);
    EXPECT_LE(boxes[4].bottom(), boxes[5].y);

    // Every button of the game presses and clicks; only the ad network's own card has none.
    std::vector<std::string> decorated = answers[nodes.size() + 1]["paths"];
    std::vector<std::string> buttons = answers[nodes.size() + 2]["paths"];
    std::sort(decorated.begin(), decorated.end());
    std::vector<std::string> bare;
    for (auto& b : buttons)
        if (!std::binary_search(decorated.begin(), decorated.end(), b) && b.rfind("AdNetwork/", 0) != 0)
            bare.push_back(b);
    EXPECT_TRUE(bare.empty()) << ::testing::PrintToString(bare);
    EXPECT_GT(decorated.size(), 30u);  // the HUD, the tiles, the dialogs' buttons
    EXPECT_NE(Component(answers[nodes.size() + 3], "FlashEfffect"), nullptr);
}

}  // namespace
