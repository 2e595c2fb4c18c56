// The built tessaro program driven through a pipe, as CI scripts drive it: one command a line in,
// one JSON line out, logs kept off standard output. The scene is whatever the program starts
// with, so these checks hold for the game as well as for the program's own test scene.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

using nlohmann::json;

const std::filesystem::path kProgram = std::filesystem::path(TESSARO_BINARY_DIR) / "app" / "tessaro";

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaro-e2e-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The program with its standard input and output on pipes; standard error to a file.
class Program {
public:
    explicit Program(const std::vector<std::string>& args, const std::filesystem::path& errorLog) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<std::string> all{kProgram.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~Program() {
        if (toChild_ >= 0) close(toChild_);
        if (fromChild_ >= 0) close(fromChild_);
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }

    void Send(const std::string& line) {
        std::string data = line + "\n";
        ASSERT_EQ(write(toChild_, data.data(), data.size()), ssize_t(data.size()));
    }
    // One line of output, or "" after the timeout or at the end of output.
    std::string ReadLine(int timeoutMs = 60000) {
        while (true) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            pollfd p{fromChild_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return "";
            char chunk[4096];
            ssize_t n = read(fromChild_, chunk, sizeof chunk);
            if (n <= 0) return "";
            buffer_.append(chunk, std::size_t(n));
        }
    }
    json Ask(const std::string& line) {
        Send(line);
        std::string answer = ReadLine();
        EXPECT_FALSE(answer.empty()) << "no answer to '" << line << "'";
        json j = json::parse(answer, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << answer;
        return j;
    }
    void CloseInput() {
        close(toChild_);
        toChild_ = -1;
    }
    // The exit status (-1 when it did not end in time or was killed by a signal).
    int Wait(int timeoutMs = 30000) {
        for (int waited = 0; waited <= timeoutMs; waited += 20) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(20000);
        }
        return -1;
    }
    std::string RestOfOutput() {
        std::string rest = buffer_;
        char chunk[4096];
        ssize_t n;
        while ((n = read(fromChild_, chunk, sizeof chunk)) > 0) rest.append(chunk, std::size_t(n));
        return rest;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    std::string buffer_;
    bool exited_ = false;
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
    TempDir dir;
    void SetUp() override {
        if (!std::filesystem::exists(kProgram)) GTEST_FAIL() << "build the tessaro program first: " << kProgram;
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
    p.CloseInput();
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
        {{"--driver"}, "--headless"},
        {{"--headless", "--assets", (dir.path() / "none").string()}, "assets"},
        {{"--headless", "--screen", "100x200", "--safe-area", "0,0,200,200"}, "safe-area"},
    };
    for (const auto& c : cases) {
        auto log = dir.path() / "stderr.txt";
        Program p(c.args, log);
        ASSERT_TRUE(p.started());
        int status = p.Wait();
        EXPECT_NE(status, 0) << c.args[0];
        EXPECT_NE(status, -1) << c.args[0] << " should exit, not crash";
        std::string error = [&] {
            std::ifstream in(log);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.args[0] << ": " << error;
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
