#pragma once
// Runs the built tessaro program under the automation driver with a script of commands and
// returns its answers, one JSON object a line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace tessaro::testing {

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
inline std::vector<json> RunDriver(const TempDir& dir, const std::vector<std::string>& args,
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

inline const json* Component(const json& treeAnswer, const std::string& type) {
    for (const auto& c : treeAnswer["tree"]["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

}  // namespace tessaro::testing
