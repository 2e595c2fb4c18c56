// The real program killed (SIGKILL) at random moments of a session that saves its record over
// and over: a player goes through the tutorial and the first levels, and after every tap the app
// is paused and resumed (each of which saves the record), and the record changed by a tap or a
// win is saved as it changes. A reference session, run first without a kill, tells which record
// the store holds after each command. After each kill the data folder
// must hold the record of the last command answered or of the one in progress — readable, never
// torn or lost — and the program started again must load exactly that record. The same holds
// when two copies start on one folder at once and the one that became its writer is killed.
//
// TESSARO_CRASH_KILLS sets the number of kills (default 40, 15 in the sanitizer build; the long
// run uses 1000).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "driver_player.h"
#include "support/program_session.h"
#include "support/temp_folder.h"
#include "stored_record.h"

namespace tessaro::proof {

using testing_support::ProgramSession;
using testing_support::TessaroProgram;
using testing_support::TempFolder;
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint64_t SEED = 4242;
constexpr int LEVELS_PLAYED = 1;  // the tutorial level, its win and the next start

int KillCount() {
    if (const char* v = std::getenv("TESSARO_CRASH_KILLS"); v && std::atoi(v) > 0) return std::atoi(v);
#if defined(__SANITIZE_ADDRESS__)
    return 15;
#else
    return 40;
#endif
}

bool Saves(const std::string& command) { return command == "pause" || command == "resume" || command == "quit"; }

struct Reference {
    std::vector<std::string> commands;
    // The record in the store once command j has been answered; none before the first save.
    std::vector<std::optional<std::string>> storedAfter;
    double seconds = 0;
    int distinctRecords = 0;
};

std::optional<std::string> Stored(const nlohmann::json& prefsAnswer) {
    if (!prefsAnswer.contains("prefs") || !prefsAnswer["prefs"].contains("Tessaro")) return std::nullopt;
    return prefsAnswer["prefs"]["Tessaro"].get<std::string>();
}

// Plays with the strong player, saving after every tap, and notes what the store holds.
Reference RecordReference() {
    Reference ref;
    TempFolder data("crash_reference");
    const auto start = Clock::now();
    ProgramSession s(TessaroProgram(), ProgramSession::DriverArgs(data.path(), SEED), data.path() / "stderr.log");
    DriverPlayer player(s);
    std::vector<std::pair<std::size_t, std::optional<std::string>>> readings;
    auto read = [&] {
        const std::size_t at = s.transcript().size();  // the index the prefs command gets
        readings.emplace_back(at, Stored(s.Expect("prefs")));
    };
    auto saveCycle = [&] {
        s.Expect("pause");
        read();
        s.Expect("resume");
        read();
    };
    player.Settle(1.0);
    read();
    for (int won = 0, step = 0; won < LEVELS_PLAYED && step < 400; ++step) {
        PlayView view = player.Look();
        if (view.winShown) {
            ++won;
            player.TapNode(view.Path("ButtonNext"));
            read();
            player.Settle(1.0);
            read();
            saveCycle();
            continue;
        }
        if (!player.TapBestTile(view)) break;
        read();
        player.Settle(0.3);
        read();
        saveCycle();
    }
    s.Expect("quit");
    s.Finish();
    ref.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ref.commands = s.transcript();

    // Each reading (the answer to the prefs after index-1 commands) tells what the last save left.
    ref.storedAfter.assign(ref.commands.size(), std::nullopt);
    std::size_t next = 0;
    std::optional<std::string> current;
    for (std::size_t j = 0; j < ref.commands.size(); ++j) {
        while (next < readings.size() && readings[next].first <= j + 1) {
            // A reading just after command j: command j (a save, or the start-up) left this.
            if (readings[next].first == j + 1) current = readings[next].second;
            ++next;
        }
        ref.storedAfter[j] = current;
    }
    // quit saves what the last resume saved.
    if (!ref.commands.empty()) ref.storedAfter.back() = current;
    std::optional<std::string> last;
    for (const auto& v : ref.storedAfter)
        if (v != last) {
            ++ref.distinctRecords;
            last = v;
        }
    return ref;
}

struct KillCounts {
    int atStart = 0, inSave = 0;
};

// After kill k, with `answered` commands answered: the folder holds the record of the last
// command answered or of the one in progress, and the next start loads exactly that.
void JudgeKill(const Reference& ref, std::size_t answered, const TempFolder& data, int k, KillCounts& counts) {
    // Command `answered` was in progress: its save may or may not have reached the disk.
    const auto& before = answered == 0 ? std::optional<std::string>() : ref.storedAfter[answered - 1];
    const auto& after = ref.storedAfter[answered];
    StoredRecord stored = ReadStoredRecord(data.path());
    if (!stored.fileExists) {
        ASSERT_FALSE(before.has_value()) << "kill " << k << " after " << answered
                                         << " answers: the saved record is lost";
        ++counts.atStart;
        return;
    }
    ASSERT_TRUE(stored.Whole()) << "kill " << k << " after " << answered << " answers: " << stored.problem;
    ASSERT_TRUE(stored.text == before || stored.text == after)
        << "kill " << k << " during '" << ref.commands[answered] << "' (command " << answered
        << "): the store holds a record that is neither the previous nor the new one:\n"
        << *stored.text;
    if (Saves(ref.commands[answered])) ++counts.inSave;

    // The next start loads exactly that record and cleans up after the unfinished write.
    ProgramSession again(TessaroProgram(), ProgramSession::DriverArgs(data.path(), SEED),
                         data.path() / "stderr-again.log");
    auto prefs = again.Expect("prefs");
    ASSERT_EQ(Stored(prefs), stored.text) << "kill " << k << ": the next start did not load the record";
    again.Expect("quit");
    ASSERT_EQ(again.Finish(), 0) << again.StandardError();
    ASSERT_TRUE(FilesStartingWith(data.path(), "prefs.xml.tmp-").empty()) << "kill " << k;
    ASSERT_TRUE(FilesStartingWith(data.path(), "prefs.xml.unreadable").empty()) << "kill " << k;
    ASSERT_EQ(ReadStoredRecord(data.path()).text, stored.text) << "kill " << k;
}

TEST(CrashSafety, ProgramKilledAtRandomMomentsKeepsItsRecord) {
    const Reference ref = RecordReference();
    ASSERT_GT(ref.commands.size(), 50u);
    ASSERT_GE(ref.distinctRecords, 3) << "the session should change the record as it goes";
    // Kills are only judged against the reference if the program repeats itself with one seed.
    const Reference again = RecordReference();
    ASSERT_EQ(again.commands, ref.commands) << "the same seed and taps must give the same game";
    ASSERT_EQ(again.storedAfter, ref.storedAfter);

    std::mt19937 rng(std::random_device{}());
    const int kills = KillCount();
    KillCounts counts;
    for (int k = 0; k < kills; ++k) {
        TempFolder data("crash_program");
        std::size_t answered = 0;
        {
            ProgramSession s(TessaroProgram(), ProgramSession::DriverArgs(data.path(), SEED),
                             data.path() / "stderr.log");
            ASSERT_TRUE(s.running());
            for (const auto& c : ref.commands) s.Send(c);
            const auto killAt = Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<long>(
                                                   0, long(ref.seconds * 1e6))(rng));
            while (Clock::now() < killAt) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
                if (s.ReadLine(std::max(left, std::chrono::milliseconds(0)))) ++answered;
            }
            s.Kill();
            while (s.ReadLine(std::chrono::milliseconds(0))) ++answered;
        }
        if (answered >= ref.commands.size()) continue;  // it finished first: nothing to judge

        JudgeKill(ref, answered, data, k, counts);
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::printf("%d kills over a session of %zu commands (%.2f s, %d different records): %d before the first "
                "save, %d during a pause, resume or quit\n",
                kills, ref.commands.size(), ref.seconds, ref.distinctRecords, counts.atStart, counts.inSave);
}

// Two copies started at once on one folder, as a player double-clicking the icon would: one
// of them becomes the writer and the other says so and exits without touching anything; the
// writer is then killed at a random moment. The folder holds what the writer's commands left,
// as if it had been alone.
TEST(CrashSafety, TwoProgramsOnOneFolderOneKilledKeepsTheWritersRecord) {
    const Reference ref = RecordReference();
    std::mt19937 rng(std::random_device{}());
    const int kills = std::max(3, KillCount() / 4);
    KillCounts counts;
    for (int k = 0; k < kills; ++k) {
        TempFolder data("crash_two_programs");
        std::size_t answered = 0;
        {
            ProgramSession a(TessaroProgram(), ProgramSession::DriverArgs(data.path(), SEED), data.path() / "a.log");
            ProgramSession b(TessaroProgram(), ProgramSession::DriverArgs(data.path(), SEED), data.path() / "b.log");
            ASSERT_TRUE(a.running() && b.running());
            for (const auto& c : ref.commands) {
                a.Send(c);
                b.Send(c);
            }
            // The writer answers; the other one has nothing to say.
            ProgramSession* writer = nullptr;
            const auto giveUp = Clock::now() + std::chrono::seconds(30);
            while (!writer && Clock::now() < giveUp) {
                if (a.ReadLine(std::chrono::milliseconds(5))) writer = &a;
                else if (b.ReadLine(std::chrono::milliseconds(5))) writer = &b;
            }
            ASSERT_NE(writer, nullptr) << "neither copy answered";
            answered = 1;
            ProgramSession& other = writer == &a ? b : a;
            ASSERT_EQ(other.Finish(), 3) << "kill " << k << ": the second copy must refuse the folder";
            EXPECT_NE(other.StandardError().find("Tessaro is already open"), std::string::npos) << other.StandardError();

            const auto killAt = Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<long>(
                                                   0, long(ref.seconds * 1e6))(rng));
            while (Clock::now() < killAt) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
                if (writer->ReadLine(std::max(left, std::chrono::milliseconds(0)))) ++answered;
            }
            writer->Kill();
            while (writer->ReadLine(std::chrono::milliseconds(0))) ++answered;
        }
        if (answered >= ref.commands.size()) continue;
        JudgeKill(ref, answered, data, k, counts);
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::printf("two programs on one folder, the writer killed %d times: %d before its first save, %d during a "
                "pause, resume or quit\n",
                kills, counts.atStart, counts.inSave);
}

}  // namespace
}  // namespace tessaro::proof
