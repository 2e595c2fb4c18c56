// The built tessaro program driven through a pipe, as CI scripts drive it: one command a line in,
// one JSON line out, logs kept off standard output. The scene is whatever the program starts
// with, so these checks hold for the game as well as for the program's own test scene.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/program_session.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;
using testing_support::ProgramSession;
using testing_support::TempFolder;
using testing_support::TessaroProgram;

// The program with its standard input and output on pipes; standard error to a file.
class Program : public ProgramSession {
public:
    Program(const std::vector<std::string>& args, const std::filesystem::path& errorLog)
        : ProgramSession(TessaroProgram(), args, errorLog) {}
    bool started() const { return running(); }
    json Ask(const std::string& line) {
        Send(line);
        auto answer = ReadLine(std::chrono::seconds(60));
        EXPECT_TRUE(answer) << "no answer to '" << line << "'";
        json j = json::parse(answer.value_or(""), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << answer.value_or("");
        return j;
    }
    // The exit status once the input is closed (-1 when it did not end in time or was killed).
    int Wait() { return Finish(); }
};

// The first active node whose screen rect lies inside the screen, depth first.
std::string TappableNode(const json& node, float w, float h) {
    if (node.contains("rect") && node["rect"].is_object() && node["activeInHierarchy"] == true) {
        const json& r = node["rect"];
        float cx = r["x"].get<float>() + r["width"].get<float>() / 2;
        float cy = r["y"].get<float>() + r["height"].get<float>() / 2;
        if (cx > 0 && cy > 0 && cx < w && cy < h && r["width"].get<float>() > 0) return node["path"];
    }
    for (const json& child : node["children"])
        if (auto p = TappableNode(child, w, h); !p.empty()) return p;
    return "";
}

class ProgramTest : public ::testing::Test {
protected:
    TempFolder dir{"e2e"};
    void SetUp() override {
        if (!std::filesystem::exists(TessaroProgram()))
            GTEST_FAIL() << "build the tessaro program first: " << TessaroProgram();
    }
    std::vector<std::string> Args(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--driver", "--seed", "7", "--data-dir",
                                      (dir.path() / "data").string(), "--screen", "540x960"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
};

TEST_F(ProgramTest, DrivenThroughAPipe) {
    Program p(Args(), dir.path() / "stderr.txt");
    ASSERT_TRUE(p.started());

    json a = p.Ask("advance 1");
    ASSERT_EQ(a["ok"], true) << a;
    EXPECT_EQ(a["frames"], 60);

    a = p.Ask("tree");
    ASSERT_EQ(a["ok"], true) << a;
    ASSERT_FALSE(a["tree"]["children"].empty()) << "the first stage shows something";
    std::string target = TappableNode(a["tree"], 540, 960);
    ASSERT_FALSE(target.empty()) << a;

    a = p.Ask("tap " + target);
    ASSERT_EQ(a["ok"], true) << a;
    EXPECT_TRUE(a["pressed"].is_null() || a["pressed"].is_string()) << a;
    EXPECT_EQ(a["frames"], 2);

    a = p.Ask("find Canvas");
    ASSERT_EQ(a["ok"], true);
    EXPECT_FALSE(a["paths"].empty());

    // A bad line is answered and the session goes on.
    a = p.Ask("no_such_command 1 2");
    EXPECT_EQ(a["ok"], false);
    EXPECT_TRUE(a["error"].is_string());
    EXPECT_EQ(p.Ask("frames 2")["ok"], true);

    // A screenshot that cannot be written, even where the file opens, is a failure.
    a = p.Ask("screenshot /dev/full");
    EXPECT_EQ(a["ok"], false) << a;

    auto shot = dir.path() / "frame.png";
    a = p.Ask("screenshot " + shot.string());
    ASSERT_EQ(a["ok"], true) << a;
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_FreeSurface(s);

    EXPECT_EQ(p.Ask("prefs")["ok"], true);
    EXPECT_EQ(p.Ask("events")["ok"], true);
    EXPECT_EQ(p.Ask("pause")["ok"], true);
    EXPECT_EQ(p.Ask("resume")["ok"], true);
    EXPECT_EQ(p.Ask("quit")["ok"], true);
    EXPECT_EQ(p.Wait(), 0);
    EXPECT_EQ(p.RestOfOutput(), "") << "nothing but answers on standard output";
}

TEST_F(ProgramTest, EndOfInputQuitsCleanly) {
    Program p(Args(), dir.path() / "stderr.txt");
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.Ask("advance 0.1")["ok"], true);
    EXPECT_EQ(p.Wait(), 0);
}

TEST_F(ProgramTest, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--screen", "100"}, "--screen"},
        {{"--safe-area", "1,2,3"}, "--safe-area"},
        {{"--seed", "-4"}, "--seed"},
        {{"--seconds", "abc"}, "--seconds"},
        {{"--headless", "--driver", "--seconds", "1"}, "--seconds and --driver"},
        {{"--headless", "--assets", (dir.path() / "none").string()}, "assets"},
        {{"--headless", "--screen", "100x200", "--safe-area", "0,0,200,200"}, "safe-area"},
        {{"--headless", "--data-dir", "--headless"}, "--data-dir needs a value before the next option --headless"},
        {{"--headless", "--screenshot", "--seconds", "1"}, "--screenshot needs a value"},
        {{"--headless", "--settings", "/dev/zero"}, "is not a regular file"},
        {{"--headless", "--settings", (dir.path() / "none.json").string()}, "does not exist"},
    };
    for (const auto& c : cases) {
        auto log = dir.path() / "stderr.txt";
        Program p(c.args, log);
        ASSERT_TRUE(p.started());
        int status = p.Wait();
        EXPECT_NE(status, 0) << c.args[0];
        EXPECT_NE(status, -1) << c.args[0] << " should exit, not crash";
        std::string error = testing_support::ReadFile(log);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.args[0] << ": " << error;
    }
}

TEST_F(ProgramTest, WindowWithNoDisplaySaysSoAndExitsTwo) {
    testing_support::ScopedEnv noDriver("SDL_VIDEODRIVER", std::nullopt);
    testing_support::ScopedEnv noX("DISPLAY", std::nullopt);
    testing_support::ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
    auto log = dir.path() / "stderr.txt";
    Program p({"--seconds", "1", "--data-dir", (dir.path() / "data").string()}, log);
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.Wait(), 2);
    EXPECT_NE(testing_support::ReadFile(log).find("no display to open a window on"), std::string::npos)
        << testing_support::ReadFile(log);
}

// A machine with no sound card: the window runs silent with one line saying so, none of
// ALSA's own.
TEST_F(ProgramTest, NoSoundCardIsOneLineNotALSANoise) {
    testing_support::ScopedEnv offscreen("SDL_VIDEODRIVER", "offscreen");
    testing_support::ScopedEnv anyAudio("SDL_AUDIODRIVER", std::nullopt);
    testing_support::ScopedEnv windowLeaks("ASAN_OPTIONS", "detect_leaks=0");  // the system's sound libraries
    auto log = dir.path() / "stderr.txt";
    Program p({"--seconds", "0.3", "--data-dir", (dir.path() / "data").string()}, log);
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.Wait(), 0);
    EXPECT_EQ(testing_support::ReadFile(log).find("ALSA lib"), std::string::npos) << testing_support::ReadFile(log);
}

// SIGTERM and SIGINT end a driver session as the platform's quit does: the game quits, saving
// its record and leaving its reminders.
TEST_F(ProgramTest, StopSignalsQuitTheDriverSessionAsTheWindowDoes) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove_all(dir.path() / "data");
        Program p(Args(), dir.path() / "stderr.txt");
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.Ask("advance 1")["ok"], true);
        ::kill(p.pid(), signal);
        EXPECT_EQ(p.Wait(), 0);
        const auto reminders = json::parse(testing_support::ReadFile(dir.path() / "data" / "notifications.json"),
                                           nullptr, false);
        ASSERT_TRUE(reminders.is_object());
        EXPECT_EQ(reminders["notifications"].size(), 3u) << "the quit schedules the reminders";
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "prefs.xml"));
    }
}

TEST_F(ProgramTest, HeadlessRunWritesItsLastFrame) {
    auto shot = dir.path() / "last.png";
    Program p({"--headless", "--seconds", "0.5", "--screenshot", shot.string(), "--data-dir",
               (dir.path() / "data").string()},
              dir.path() / "stderr.txt");
    ASSERT_TRUE(p.started());
    ASSERT_EQ(p.Wait(), 0);
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    SDL_FreeSurface(s);
}

}  // namespace
