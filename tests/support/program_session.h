#pragma once
// A child process of the real `tessaro` program, driven through its automation driver: command
// lines to its standard input, one JSON line back per command. Standard error goes to a file so
// a failing test can show what the program logged.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The tessaro program of this build tree, or the one TESSARO_PROGRAM names.
std::filesystem::path TessaroProgram();

class ProgramSession {
public:
    // Starts `program args...`; check running() afterwards.
    ProgramSession(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& stderrFile);
    ~ProgramSession();  // kills a child that is still running
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // `tessaro --headless --driver --data-dir DIR [--seed S] [extra...]`.
    static std::vector<std::string> DriverArgs(const std::filesystem::path& dataDir,
                                               std::optional<std::uint64_t> seed = std::nullopt,
                                               const std::vector<std::string>& extra = {});

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Writes one command line without waiting for its answer.
    bool Send(const std::string& line);
    // The next complete answer line; none on timeout or when the program has closed its output.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Send and wait for the answer, parsed; {"ok":false,"error":...} when there is none.
    nlohmann::json Call(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // The answer must be ok; fails the current test otherwise and returns it anyway.
    nlohmann::json Expect(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(60));

    // SIGKILL and reap; the answers already written stay readable with ReadLine.
    void Kill();
    // Closes standard input and waits for the exit; the exit status, or -1 when it was killed or
    // did not exit within the timeout (then it is killed).
    int Finish(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // What the program wrote after the last line read (after Finish or Kill: all of it).
    std::string RestOfOutput();
    // The tail of what it logged on standard error.
    std::string StandardError() const;
    // Every command line sent so far, in order.
    const std::vector<std::string>& transcript() const { return transcript_; }

private:
    bool FillBuffer(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
    std::vector<std::string> transcript_;
    bool eof_ = false;
    std::filesystem::path stderrFile_;
};

// Runs `tessaro args...` with the commands as its whole input and returns its answers, parsed, one
// a line; the exit status must be `expectedStatus` (the test fails otherwise). Standard error goes
// to log.txt in the folder.
std::vector<nlohmann::json> RunScript(const std::filesystem::path& folder, const std::vector<std::string>& args,
                                      const std::vector<std::string>& commands, int expectedStatus = 0);

// The component of a type in a `tree` answer's node, or null.
const nlohmann::json* Component(const nlohmann::json& treeAnswer, const std::string& type);

}  // namespace testing_support
