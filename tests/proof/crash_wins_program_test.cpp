// The real program killed (SIGKILL) at a random moment while a player wins level after level,
// never pausing: the record is saved as it changes, so the next start has every level won, and
// every level chosen, up to one second before the kill, in the program's own time (the driver's
// virtual clock, which each answer reports). A reference session, run first, tells the progress
// after each command; the killed session replays its commands.
//
// TESSARO_CRASH_KILLS sets the number of kills (default 20, 8 in the sanitizer build).
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver_player.h"
#include "support/program_session.h"
#include "support/temp_folder.h"
#include "stored_record.h"

namespace tessaro::proof {
namespace {

using testing_support::ProgramSession;
using testing_support::TempFolder;
using testing_support::TessaroProgram;

using Clock = std::chrono::steady_clock;
constexpr std::uint64_t SEED = 99;
constexpr int LEVELS_WON = 4;  // the tutorial level and three more
// A change goes out on the first frame a second after the previous write.
constexpr double MARGIN_SECONDS = 1.0 + 2.0 / 60.0;

int KillCount() {
    if (const char* v = std::getenv("TESSARO_CRASH_KILLS"); v && std::atoi(v) > 0) return std::atoi(v) / 2 + 1;
#if defined(__SANITIZE_ADDRESS__)
    return 8;
#else
    return 20;
#endif
}

struct Progress {
    int unlockLevel = 0;
    int currentLevel = 0;
    bool tutDone = false;
};

struct Reference {
    std::vector<std::string> commands;
    std::vector<Progress> after;  // the live progress once command j has been answered
    double seconds = 0;
};

Reference RecordReference() {
    Reference ref;
    TempFolder data("crash_wins_reference");
    const auto start = Clock::now();
    ProgramSession s(TessaroProgram(), ProgramSession::DriverArgs(data.path(), SEED), data.path() / "stderr.log");
    DriverPlayer player(s);
    std::vector<std::pair<std::size_t, Progress>> readings;
    auto read = [&] {
        const std::size_t at = s.transcript().size();
        const auto record = s.Expect("record")["record"];
        readings.push_back(
            {at, {record.value("UnlockLevel", 0), record.value("CurrentLevel", 0), record.value("TutDone", false)}});
    };
    player.Settle(2.0);
    for (int won = 0, step = 0; won < LEVELS_WON && step < 1200; ++step) {
        PlayView view = player.Look();
        if (view.winShown) {
            ++won;
            read();
            player.TapNode(view.Path("ButtonNext"));
            player.Settle(1.0);
            player.DismissAds();
            player.Settle(1.0);
            continue;
        }
        if (view.loseShown) break;
        if (player.TapBestTile(view)) read();
        player.Settle(0.5);
    }
    s.Expect("quit");
    s.Finish();
    ref.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ref.commands = s.transcript();
    ref.after.assign(ref.commands.size(), Progress{});
    // A reading at index i holds from command i on; nothing is won before the first one.
    Progress current;
    std::size_t next = 0;
    for (std::size_t j = 0; j < ref.commands.size(); ++j) {
        while (next < readings.size() && readings[next].first <= j) current = readings[next++].second;
        ref.after[j] = current;
    }
    return ref;
}

TEST(CrashSafety, ProgramKilledWhileWinningKeepsEveryLevelWonASecondBefore) {
    const Reference ref = RecordReference();
    ASSERT_GE(ref.after.back().unlockLevel, LEVELS_WON) << "the reference player should win its levels";
    ASSERT_TRUE(ref.after.back().tutDone);

    std::mt19937 rng(std::random_device{}());
    const int kills = KillCount();
    int judged = 0, withWins = 0;
    for (int k = 0; k < kills; ++k) {
        TempFolder data("crash_wins");
        std::vector<double> answeredAt;  // the program's time at each answer
        {
            ProgramSession s(TessaroProgram(), ProgramSession::DriverArgs(data.path(), SEED),
                             data.path() / "stderr.log");
            ASSERT_TRUE(s.running());
            for (const auto& c : ref.commands) s.Send(c);
            const auto killAt = Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<long>(
                                                   0, long(ref.seconds * 1e6))(rng));
            auto note = [&](const std::string& line) {
                const auto answer = nlohmann::json::parse(line, nullptr, false);
                const double last = answeredAt.empty() ? 0.0 : answeredAt.back();
                answeredAt.push_back(answer.is_object() ? answer.value("time", last) : last);
            };
            while (Clock::now() < killAt) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
                if (auto line = s.ReadLine(std::max(left, std::chrono::milliseconds(0)))) note(*line);
            }
            s.Kill();
            while (auto line = s.ReadLine(std::chrono::milliseconds(0))) note(*line);
        }
        if (answeredAt.size() >= ref.commands.size()) continue;  // it finished first: nothing to judge
        // The kill came after the last answer; what was reached a second before that is due.
        const double killedBy = answeredAt.empty() ? 0.0 : answeredAt.back();
        std::size_t settled = 0;
        while (settled < answeredAt.size() && answeredAt[settled] + MARGIN_SECONDS <= killedBy) ++settled;
        if (settled == 0) continue;
        const Progress& due = ref.after[settled - 1];
        ++judged;
        if (due.unlockLevel > 0) ++withWins;

        StoredRecord stored = ReadStoredRecord(data.path());
        ASSERT_TRUE(stored.Whole()) << "kill " << k << ": " << stored.problem;
        EXPECT_GE(stored.record.UnlockLevel, due.unlockLevel)
            << "kill " << k << " after " << answeredAt.size() << " answers: a level won before "
            << "command " << settled << " is lost";
        EXPECT_GE(stored.record.CurrentLevel, due.currentLevel) << "kill " << k << ": the level chosen is lost";
        EXPECT_TRUE(stored.record.TutDone || !due.tutDone) << "kill " << k << ": the tutorial's completion is lost";
    }
    std::printf("%d kills over %zu commands (%.2f s): %d judged, %d of them with levels won\n", kills,
                ref.commands.size(), ref.seconds, judged, withWins);
}

}  // namespace
}  // namespace tessaro::proof
