// The real program started on a data folder whose service files cannot be read or written:
// the game plays on, each file's failure is one warning on standard error, and nothing ends
// the game (the social log's start-up callback writes from the main-thread queue, outside any
// guard of the game's).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver_player.h"
#include "engine/prefs/prefs_xml.h"
#include "game/core/data_game_xml.h"
#include "stored_record.h"
#include "support/program_session.h"
#include "support/temp_folder.h"

namespace tessaro::proof {
namespace {

using testing_support::ProgramSession;
using testing_support::TempFolder;
using testing_support::TessaroProgram;

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(BrokenFilesProgram, ServiceFilesThatCannotBeWrittenNeverEndTheGame) {
    TempFolder data("broken_files");
    for (const char* name : {"social.jsonl", "analytics.jsonl", "attribution.jsonl", "notifications.json"})
        std::filesystem::create_directory(data.path() / name);
    ProgramSession s(TessaroProgram(), ProgramSession::DriverArgs(data.path(), 7), data.path() / "stderr.log");
    ASSERT_TRUE(s.running());
    s.Expect("advance 3");
    for (int i = 0; i < 3; ++i) {
        s.Expect("pause");
        s.Expect("resume");
    }
    s.Expect("advance 1");
    s.Expect("quit");
    EXPECT_EQ(s.Finish(), 0) << s.StandardError();
    const std::string log = s.StandardError();
    for (const char* name : {"social.jsonl", "analytics.jsonl", "attribution.jsonl", "notifications.json"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Occurrences(log, "cannot write " + (data.path() / name).string() + " ("), 1) << log;
    }
}

// A stored level below zero is repaired once, on loading, for every part at once: the caption,
// the board played and the record saved all say level 0 ("Level 1").
TEST(BrokenFilesProgram, NegativeLevelIsRepairedEverywhereAtOnce) {
    TempFolder data("negative_level");
    DataGame stored;
    stored.CurrentLevel = -5;
    stored.UnlockLevel = -5;
    stored.TutDone = true;
    engine::PrefsXmlContent prefs;
    prefs.strings["Tessaro"] = DataGameXml::Write(stored);
    testing_support::WriteFile(data.path() / "prefs.xml", engine::WritePrefsXml(prefs));

    ProgramSession s(TessaroProgram(), ProgramSession::DriverArgs(data.path(), 7), data.path() / "stderr.log");
    ASSERT_TRUE(s.running());
    DriverPlayer player(s);
    player.Settle(2.0);
    EXPECT_EQ(player.Look().levelText, "Level 1");
    const auto record = s.Expect("record")["record"];
    EXPECT_EQ(record["CurrentLevel"], 0);
    EXPECT_EQ(record["UnlockLevel"], 0);
    s.Expect("pause");
    s.Expect("quit");
    EXPECT_EQ(s.Finish(), 0);
    StoredRecord after = ReadStoredRecord(data.path());
    EXPECT_EQ(after.record.CurrentLevel, 0);
    EXPECT_EQ(after.record.UnlockLevel, 0);
    EXPECT_NE(s.StandardError().find("CurrentLevel (-5 is out of range; now 0)"), std::string::npos);
}

}  // namespace
}  // namespace tessaro::proof
