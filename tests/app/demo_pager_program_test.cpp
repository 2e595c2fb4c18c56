// The pager demonstration in the built program, driven as a tester drives it: a notched phone
// screen, one swipe through the automation driver, and the pager's state read from the tree.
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

TEST(DemoPagerProgram, ASwipeThroughTheDriverTurnsOnePage) {
    if (!fs::exists(TessaroProgram())) GTEST_SKIP() << "the program is not built";
    TempFolder dir("program");
    const std::string pager = "tree DemoPager/SafeArea/Pager";
    auto answers = RunScript(dir.path(),
                             {"--headless", "--driver", "--demo", "pager", "--screen", "1080x2340", "--safe-area",
                              "0,100,1080,2100", "--data-dir", (dir.path() / "data").string()},
                             {"advance 0.5", pager, "tree DemoPager/SafeArea/TabBar",
                              "drag 800 1300 300 1320 0.3", "advance 1.5", pager,
                              "drag 800 1300 740 1300 0.2", "advance 1.5", pager, "quit"});
    ASSERT_EQ(answers.size(), 10u);
    for (const auto& a : answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();

    const json* before = Component(answers[1], "MySnapScroll");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ((*before)["MinTabIndex"], 2);
    // The page bar sits below the 140-pixel notch: 150 units under the safe area's top.
    EXPECT_NEAR(answers[2]["tree"]["rect"]["y"].get<double>(), 140 + 150, 1);

    // The finger came down on a row of the middle page's list; the swipe still went to the pager.
    EXPECT_EQ(answers[3]["pressed"].get<std::string>().rfind("DemoPager/SafeArea/Pager/Strip/Tab2/List/Content/Row", 0),
              0u);
    const json* after = Component(answers[5], "MySnapScroll");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ((*after)["MinTabIndex"], 3);
    EXPECT_NEAR((*after)["stripX"].get<double>(), -1080, 1);

    // A short swipe (60 of 1080 pixels) keeps the page.
    const json* kept = Component(answers[8], "MySnapScroll");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ((*kept)["MinTabIndex"], 3);
    EXPECT_NEAR((*kept)["stripX"].get<double>(), -1080, 1);
}

TEST(DemoPagerProgram, AnUnknownDemonstrationIsAClearCommandLineError) {
    if (!fs::exists(TessaroProgram())) GTEST_SKIP() << "the program is not built";
    TempFolder dir("program");
    EXPECT_TRUE(RunScript(dir.path(), {"--headless", "--demo", "nope"}, {}, 2).empty());
    const std::string log = ReadFile(dir.path() / "log.txt");
    EXPECT_NE(log.find("--demo needs the name of a demonstration: pager"), std::string::npos) << log;
}

}  // namespace
