// The level list in the built program, swiped as a phone player swipes it through the automation
// driver: a swipe across turns the chapter, one that is short or steep keeps it, and a swipe that
// begins on a level's entry does not play that level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/program_session.h"
#include "support/temp_folder.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;
using nlohmann::json;

const std::string kLevels = "GameController/CanvasDialog/Dialogs/DialogLevels";

TEST(LevelListProgram, AHorizontalSwipeTurnsTheChapterAsTheArrowsDo) {
    if (!fs::exists(TessaroProgram())) GTEST_SKIP() << "the program is not built";
    TempFolder dir("program");
    ProgramSession s(TessaroProgram(), ProgramSession::DriverArgs(dir.path() / "data", 7), dir.path() / "log.txt");
    ASSERT_TRUE(s.running());
    s.Expect("advance 3");
    s.Expect("tap Play/Hud/ButtonPause");
    s.Expect("advance 1");
    s.Expect("tap GameController/CanvasDialog/Dialogs/DialogPause/Group/ButtonResume");  // "Levels"
    s.Expect("advance 1");
    auto chapter = [&] {
        const json answer = s.Expect("tree " + kLevels);
        const json* levels = Component(answer, "DialogLevels");
        return levels && answer["tree"].value("activeInHierarchy", false) ? (*levels)["_chapter"].get<int>() : -1;
    };
    ASSERT_EQ(chapter(), 0);
    // The first entry of a new player's list is open: a tap on it would play level 1.
    const json entry = s.Expect("tree " + kLevels + "/Group/Grid/Level0/LevelItem/Button")["tree"]["rect"];
    const double x = entry["x"].get<double>() + entry["width"].get<double>() / 2;
    const double y = entry["y"].get<double>() + entry["height"].get<double>() / 2;
    auto drag = [&](double dx, double dy, double seconds) {
        const json answer = s.Expect("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + dx) +
                                     " " + std::to_string(y + dy) + " " + std::to_string(seconds));
        s.Expect("advance 0.5");
        return answer.value("pressed", "");
    };

    struct Case {
        const char* what;
        double dx, dy, seconds;
        int chapterAfter;
    };
    const Case cases[] = {
        {"leftwards: the next chapter", -500, 20, 0.3, 1},
        {"leftwards again, quickly", -300, 0, 0.1, 2},
        {"rightwards: the previous chapter", 450, -30, 0.3, 1},
        {"short (60 of 1080 pixels): kept", -60, 0, 0.2, 1},
        {"steep (more down than across): kept", -200, 400, 0.3, 1},
        {"rightwards back to the first chapter", 500, 0, 0.3, 0},
        {"rightwards from the first chapter: nowhere to go", 500, 0, 0.3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drag(c.dx, c.dy, c.seconds), kLevels + "/Group/Grid/Level0/LevelItem/Button") << c.what;
        EXPECT_EQ(chapter(), c.chapterAfter) << c.what << " (the list stays open: a swipe plays no level)";
    }
    EXPECT_EQ(s.Expect("record")["record"]["CurrentLevel"], 0);
    // A tap still plays the level.
    s.Expect("tap " + kLevels + "/Group/Grid/Level0/LevelItem/Button");
    s.Expect("advance 1");
    EXPECT_EQ(chapter(), -1) << "the list closed to play level 1";
    EXPECT_EQ(s.Finish(), 0);
}

}  // namespace
