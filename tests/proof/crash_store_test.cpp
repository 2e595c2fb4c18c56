// The saved record survives a kill at any moment of a save. A child process saves the record
// through the game's own Preference over the durable store as fast as it can, a new value each
// time, and reports each save once it has returned; the parent kills it (SIGKILL) at a random
// moment. After each kill the file must hold the last reported record or the one being saved,
// read back cleanly, and the next process must load it and go on from there.
//
// TESSARO_CRASH_KILLS sets the number of kills (default 50; the long run uses 1000).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/prefs/data_dir_lock.h"
#include "engine/prefs/file_prefs.h"
#include "game/core/preference.h"
#include "stored_record.h"
#include "support/temp_folder.h"

namespace tessaro::proof {

using testing_support::TempFolder;
namespace {

int KillCount() {
    const char* v = std::getenv("TESSARO_CRASH_KILLS");
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 50;
}

bool WriteAll(int fd, const std::string& s) {
    return ::write(fd, s.data(), s.size()) == ssize_t(s.size());
}

// The child: loads the record as the game does, then saves NumRevive + 1, + 2, ... for ever,
// writing "saved N" after each save has returned, and "loaded N" first.
[[noreturn]] void SaveForever(const std::filesystem::path& dataDir, int report) {
    // As the program does: the folder's writer cleans what the killed one left.
    auto lock = engine::DataDirLock::Acquire(dataDir);
    engine::Engine eng;
    eng.SetPrefs(std::make_unique<engine::FilePreferenceStore>(dataDir));
    Preference::ResetForTests();
    DataGame& record = Preference::Instance().DataGame;
    WriteAll(report, "loaded " + std::to_string(record.NumRevive) + "\n");
    for (;;) {
        record.NumRevive += 1;
        record.CurrentLevel = record.NumRevive % 97;  // the text changes length too
        Preference::Instance().SaveData();
        if (!WriteAll(report, "saved " + std::to_string(record.NumRevive) + "\n")) _exit(1);
    }
}

struct ChildReport {
    int loaded = -1;
    int lastSaved = -1;  // -1: none reported
};

ChildReport ParseReport(const std::string& text) {
    ChildReport r;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) break;  // a line cut by the kill does not count
        std::string line = text.substr(pos, nl - pos);
        if (line.rfind("loaded ", 0) == 0) r.loaded = std::stoi(line.substr(7));
        if (line.rfind("saved ", 0) == 0) r.lastSaved = std::stoi(line.substr(6));
        pos = nl + 1;
    }
    return r;
}

std::string ReadAvailable(int fd) {
    std::string text;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, std::size_t(n));
    return text;
}

TEST(CrashSafety, StoreKilledWhileSavingKeepsPreviousOrNewRecord) {
    TempFolder data("crash_store");
    std::mt19937 rng(std::random_device{}());
    const int kills = KillCount();
    int expected = 0;  // the first run starts from the default record
    int killedMidWrite = 0;    // an unfinished temporary file was left behind
    int killedBeforeReport = 0;  // the new record was on disk, its report not yet written
    for (int k = 0; k < kills; ++k) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            SaveForever(data.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Let it load, then kill it after a random fraction of a few saves.
        std::string text;
        char c;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') text += c;
        text += '\n';
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        text += ReadAvailable(pipeFds[0]);
        ::close(pipeFds[0]);

        ChildReport report = ParseReport(text);
        ASSERT_EQ(report.loaded, expected) << "kill " << k << ": the run did not load the record the last run left";
        const int previous = report.lastSaved >= 0 ? report.lastSaved : report.loaded;
        StoredRecord stored = ReadStoredRecord(data.path());
        ASSERT_TRUE(stored.Whole()) << "kill " << k << ": " << stored.problem;
        const int found = stored.record.NumRevive;
        ASSERT_TRUE(found == previous || found == previous + 1)
            << "kill " << k << ": the file holds save " << found << ", the last reported save was " << previous;
        ASSERT_EQ(stored.record.CurrentLevel, found % 97) << "kill " << k << ": a record mixed from two saves";
        const auto unfinished = FilesStartingWith(data.path(), "prefs.xml.tmp-").size();
        ASSERT_LE(unfinished, 1u) << "kill " << k << ": unfinished writes pile up";
        killedMidWrite += int(unfinished);
        ASSERT_TRUE(FilesStartingWith(data.path(), "prefs.xml.unreadable").empty()) << "kill " << k;
        if (found == previous + 1) ++killedBeforeReport;
        expected = found;
    }
    std::printf("%d kills: %d in the middle of writing a save, %d after a save reached the disk but before "
                "its report; %d saves in all\n",
                kills, killedMidWrite, killedBeforeReport, expected);
}

}  // namespace
}  // namespace tessaro::proof
