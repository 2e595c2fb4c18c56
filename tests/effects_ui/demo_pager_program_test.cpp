// The pager demonstration in the built program, driven as a tester drives it: a notched phone
// screen, one swipe through the automation driver, and the pager's state read from the tree.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kProgram = fs::path(TESSARO_BINARY_DIR) / "app" / "tessaro";

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "tessaro-pager-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Runs the program with the commands as its standard input; returns its answers, one a line,
// or nothing when it could not run or did not exit cleanly.
std::vector<json> RunDriver(const TempDir& dir, const std::vector<std::string>& args,
                            const std::vector<std::string>& commands, int expectedStatus = 0) {
    const fs::path in = dir.path / "commands.txt", out = dir.path / "answers.txt", err = dir.path / "log.txt";
    {
        std::ofstream script(in);
        for (auto& c : commands) script << c << "\n";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{kProgram.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expectedStatus) << "see the log in " << err;
    std::vector<json> answers;
    std::ifstream answersFile(out);
    for (std::string line; std::getline(answersFile, line);) answers.push_back(json::parse(line, nullptr, false));
    return answers;
}

const json* Component(const json& treeAnswer, const std::string& type) {
    for (const auto& c : treeAnswer["tree"]["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

TEST(DemoPagerProgram, ASwipeThroughTheDriverTurnsOnePage) {
    if (!fs::exists(kProgram)) GTEST_SKIP() << "the program is not built";
    TempDir dir;
    const std::string pager = "tree DemoPager/SafeArea/Pager";
    auto answers = RunDriver(dir,
                             {"--headless", "--driver", "--demo", "pager", "--screen", "1080x2340", "--safe-area",
                              "0,100,1080,2100", "--data-dir", (dir.path / "data").string()},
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
    if (!fs::exists(kProgram)) GTEST_SKIP() << "the program is not built";
    TempDir dir;
    EXPECT_TRUE(RunDriver(dir, {"--headless", "--demo", "nope"}, {}, 2).empty());
    std::ifstream log(dir.path / "log.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("--demo needs the name of a demonstration: pager"), std::string::npos) << text.str();
}

}  // namespace
