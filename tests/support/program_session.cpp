/*
 * Starts the program with pipes on its standard input and output, then exchanges one line per
 * command with it. All output passes through one buffer: a single function reads the pipe into it,
 * and the line reader, the shutdown paths and the final collection take from there. The process id
 * doubles as the running flag and is cleared once the child is reaped. The script runner at the
 * end uses a session for a whole batch: send everything, finish, then read the answers.
 */
#include "support/program_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

extern char** environ;

namespace testing_support {

std::filesystem::path TessaroProgram() {
    // TESSARO_PROGRAM: another build of the program (a long run should not see it rebuilt).
    if (const char* other = std::getenv("TESSARO_PROGRAM"); other && *other) return other;
    // An unset or empty variable ends up here.
    return std::filesystem::path(TESSARO_BINARY_DIR) / "app" / "tessaro";
}

// On any failure the constructor returns with the process id still -1, which is what running()
// reports.
ProgramSession::ProgramSession(const std::filesystem::path& program, const std::vector<std::string>& args,
                               const std::filesystem::path& stderrFile)
    : stderrFile_(stderrFile) {
    // A program that died must not take the test down with it when we write to its input.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    // Close-on-exec keeps the raw pipe ends out of the child. If it inherited the write end of its
    // own input, closing ours in Finish would never give it end of file.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates on descriptors 0 and 1 do not carry the close-on-exec flag, so they survive
    // into the program.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> argvStrings;
    argvStrings.push_back(program.string());
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // Pointers are taken only once the string list is complete, since growing it could move the
    // strings they point into.
    std::vector<char*> argv;
    for (auto& a : argvStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent then drops the child's two ends; while it held the output's write end, reading
    // could not reach end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        return;
    }
    pid_ = pid;
    toChild_ = in[1];
    fromChild_ = out[0];
}

ProgramSession::~ProgramSession() {
    if (pid_ > 0) Kill();
    if (toChild_ >= 0) ::close(toChild_);
    if (fromChild_ >= 0) ::close(fromChild_);
}

std::vector<std::string> ProgramSession::DriverArgs(const std::filesystem::path& dataDir,
                                                    std::optional<std::uint64_t> seed,
                                                    const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless", "--driver", "--data-dir", dataDir.string()};
    if (seed) {
        args.push_back("--seed");
        args.push_back(std::to_string(*seed));
    }
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

bool ProgramSession::Send(const std::string& line) {
    if (toChild_ < 0) return false;
    // Recorded before writing, so the transcript also holds a line whose write fails.
    transcript_.push_back(line);
    std::string text = line + "\n";
    std::size_t done = 0;
    // A pipe may accept only part of the text, so the loop resumes at the first unwritten byte.
    // With SIGPIPE ignored, a dead reader shows up as a failed write and a false result.
    while (done < text.size()) {
        ssize_t n = ::write(toChild_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Does at most one read. False means nothing arrived in time, polling failed or the output ended;
// only eof_ tells the last case apart.
bool ProgramSession::FillBuffer(std::chrono::milliseconds timeout) {
    if (fromChild_ < 0 || eof_) return false;
    pollfd p{fromChild_, POLLIN, 0};
    int ready = ::poll(&p, 1, int(timeout.count()));
    if (ready <= 0) return false;
    char chunk[65536];
    ssize_t n = ::read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) {
        // Interrupted, not ended: true makes the caller's loop try again.
        if (n < 0 && errno == EINTR) return true;
        eof_ = true;
        return false;
    }
    buffer_.append(chunk, std::size_t(n));
    return true;
}

std::optional<std::string> ProgramSession::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The buffer is searched before the clock is checked, so a line already received is
        // returned even with a zero timeout. With "a\nb" buffered, "a" is returned and "b" waits
        // for its newline.
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A negative value must not reach poll, which would take it as waiting without limit.
        if (left.count() < 0) return std::nullopt;
        if (!FillBuffer(left) && (eof_ || std::chrono::steady_clock::now() >= deadline)) return std::nullopt;
    }
}

// Answers are matched to commands by order alone, so those owed to earlier Send calls must be read
// before this one.
nlohmann::json ProgramSession::Call(const std::string& line, std::chrono::milliseconds timeout) {
    if (!Send(line)) return {{"ok", false}, {"error", "cannot write to the program"}};
    auto answer = ReadLine(timeout);
    if (!answer) return {{"ok", false}, {"error", "no answer to '" + line + "'"}};
    auto parsed = nlohmann::json::parse(*answer, nullptr, false);
    if (parsed.is_discarded()) return {{"ok", false}, {"error", "not JSON: " + *answer}};
    return parsed;
}

nlohmann::json ProgramSession::Expect(const std::string& line, std::chrono::milliseconds timeout) {
    nlohmann::json answer = Call(line, timeout);
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump() << "\n--- program log:\n"
                                           << StandardError();
    return answer;
}

void ProgramSession::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Cleared so that the destructor cannot signal an id the system may have given to another
    // process.
    pid_ = -1;
    // Whatever it answered before dying is still in the pipe.
    while (FillBuffer(std::chrono::milliseconds(0))) {
    }
}

int ProgramSession::Finish(std::chrono::milliseconds timeout) {
    if (toChild_ >= 0) {
        ::close(toChild_);
        // Later Send calls now return false, and the destructor does not close the descriptor
        // twice.
        toChild_ = -1;
    }
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        // Polls without blocking so that the loop can also drain output and watch the deadline.
        pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // The child is reaped, but its last output may still be in the pipe; it is moved to
            // the buffer for later ReadLine calls.
            pid_ = -1;
            while (FillBuffer(std::chrono::milliseconds(0))) {
            }
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            Kill();
            return -1;
        }
        // Keep its output flowing so a chatty program cannot block on a full pipe.
        FillBuffer(std::chrono::milliseconds(10));
    }
}

std::string ProgramSession::RestOfOutput() {
    while (FillBuffer(std::chrono::milliseconds(0))) {
    }
    // Hands over the buffer, including an unfinished last line that ReadLine would not return, and
    // leaves it empty.
    return std::exchange(buffer_, {});
}

std::string ProgramSession::StandardError() const {
    std::ifstream in(stderrFile_);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    constexpr std::size_t kTail = 4000;
    // A log of 4500 bytes gives "..." and its last 4000; a shorter one comes back whole, and an
    // unreadable file gives an empty string.
    return s.size() > kTail ? "..." + s.substr(s.size() - kTail) : s;
}

std::vector<nlohmann::json> RunScript(const std::filesystem::path& folder, const std::vector<std::string>& args,
                                      const std::vector<std::string>& commands, int expectedStatus) {
    ProgramSession program(TessaroProgram(), args, folder / "log.txt");
    if (!program.running()) {
        ADD_FAILURE() << "cannot start " << TessaroProgram();
        return {};
    }
    // The commands are a few lines, well within the pipe's buffer: the program answers them all
    // after the input has been closed, and Finish keeps reading while it waits.
    for (const auto& c : commands) program.Send(c);
    int status = program.Finish(std::chrono::seconds(120));
    EXPECT_EQ(status, expectedStatus) << "see the log in " << folder / "log.txt";
    std::vector<nlohmann::json> answers;
    // Finish has already buffered the output, so a zero timeout is enough. A line that is not JSON
    // stays in the list as a discarded value, keeping the answers in step with the commands.
    while (auto line = program.ReadLine(std::chrono::milliseconds(0)))
        answers.push_back(nlohmann::json::parse(*line, nullptr, false));
    return answers;
}

// The result points into treeAnswer, so the caller must keep that answer alive while using it.
const nlohmann::json* Component(const nlohmann::json& treeAnswer, const std::string& type) {
    for (const auto& c : treeAnswer["tree"]["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

}  // namespace testing_support
