// Documents nested hundreds of thousands deep, a few hundred kilobytes each, once overflowed the
// stack of every reader that copied, printed or walked them recursively. Each reader now refuses
// them with a message naming the nesting, and keeps what it can.
#include <gtest/gtest.h>

#include <functional>

#include "engine/prefs/prefs_xml.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/layout.h"
#include "game/board/kept/kept_game_text.h"
#include "game/core/data_game_xml.h"
#include "game/levels/level_data.h"
#include "platform/notification_store.h"
#include "platform/remote_config_document.h"
#include "platform/settings.h"

namespace {

// Brackets are balanced, so Arrays(2) is "[[]]" and depth is the only thing wrong with the text.
// At two characters a level, Arrays(300000) is 600,000 characters long.
std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// Elements(2) is "<x><x></x></x>". Each level costs seven characters, so 110,000 levels come to
// 770,000.
std::string Elements(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<x>";
    for (int i = 0; i < depth; ++i) text += "</x>";
    return text;
}

// Every reader has to use this exact wording; rewording the message in one of them fails its row.
bool Mentions(const std::string& text) { return text.find("nested deeper than") != std::string::npos; }

// One row of the table: the whole document and a function that feeds it to one reader. The
// function also checks what that reader kept or left out, since this differs between formats.
struct Reader {
    const char* name;
    std::string text;
    // The reader's own message about the input ("" when it only logs one).
    std::function<std::string(const std::string&)> read;
};

TEST(NestedInputs, EveryReaderRefusesThemWithAMessage) {
    engine::Engine eng;
    const Reader readers[] = {
        {"remote configuration", R"({"entries":{"time_watchads":)" + Arrays(400000) + "}}",
         [](const std::string& text) {
             // Only the refusal comes back from this call, so the empty string returned next makes
             // the loop look for the wording in the captured log.
             EXPECT_FALSE(platform::ParseRemoteConfigDocument(text));
             return std::string();
         }},
        {"reminders", R"({"nextId":5,"notifications":[{"id":1,"fireTime":10},)" + Arrays(120000) + "]}",
         [](const std::string& text) {
             auto schedule = platform::PersistentNotificationScheduler::ReadSchedule(text, "notifications.json");
             // The first notification is well formed and stands before the deep part, yet it is
             // not kept either: the schedule comes back empty.
             EXPECT_TRUE(schedule.entries.empty());
             return std::string();
         }},
        {"settings", R"({"package_id":"com.example.game","x":)" + Arrays(300000) + "}",
         [](const std::string& text) {
             platform::Settings settings;
             std::vector<std::string> problems;
             EXPECT_FALSE(platform::ApplySettingsText(text, "settings.json", settings, problems));
             // The package id precedes the deep value in the text, so an empty one shows that a
             // refused document applies none of its settings.
             EXPECT_TRUE(settings.packageId.empty());
             return problems.empty() ? std::string() : problems[0];
         }},
        {"level list or board map", Arrays(300000),
         [](const std::string& text) {
             tessaro::level_data::DataProblems problems;
             EXPECT_FALSE(tessaro::level_data::ParseJson(text, problems));
             return problems.empty() ? std::string() : problems[0].what;
         }},
        {"layout", R"({"name":"root","children":[{"name":"a","children":)" + Arrays(300000) + "}]}",
         [&eng](const std::string& text) {
             engine::LayoutError error;
             engine::World::ConstructionScope scope(eng.world());
             EXPECT_EQ(engine::BuildLayoutText(text, "Deep", nullptr, &error), nullptr);
             return error.message;
         }},
        {"preference file", "<map><string name=\"a\">b</string>" + Elements(110000) + "</map>",
         [](const std::string& text) {
             std::string error;
             // The strict reader must refuse the whole file, even though the string ahead of the
             // deep part is intact; salvaging is a separate call.
             EXPECT_FALSE(engine::ReadPrefsXml(text, error));
             // Salvaged like any damaged file.
             EXPECT_EQ(engine::SalvagePrefsXml(text).strings, (std::map<std::string, std::string>{{"a", "b"}}));
             return error;
         }},
        {"saved record", "<DataGame><UnlockLevel>7</UnlockLevel>" + Elements(110000) + "</DataGame>",
         [](const std::string& text) {
             tessaro::DataGame record;
             auto report = tessaro::DataGameXml::Read(text, record);
             EXPECT_FALSE(report.Clean());
             EXPECT_EQ(record.UnlockLevel, 7);  // its fields are kept
             EXPECT_EQ(tessaro::DataGameXml::Write(record).find("<x>"), std::string::npos);  // the deep part is dropped
             return report.documentProblem;
         }},
        {"kept game", R"({"form":1,"level":3,"tiles":)" + Arrays(300000) + "}",
         [](const std::string& text) {
             std::string problem;
             EXPECT_FALSE(tessaro::ReadKeptGame(text, problem));
             return problem;
         }},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        // The log goes to standard output or error, as the program chose.
        testing::internal::CaptureStdout();
        // Both streams are captured before the reader runs, and both captures are ended before the
        // next row, because GoogleTest allows only one capture of a stream at a time.
        testing::internal::CaptureStderr();
        const std::string message = reader.read(reader.text);
        // Log text still sitting in the stdio buffer has to reach the capture before it is
        // collected.
        std::fflush(stdout);
        const std::string logged = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        // Either route is enough: a returned message or a logged one. On failure both are printed,
        // under the reader's name from the trace.
        EXPECT_TRUE(Mentions(message) || Mentions(logged)) << message << "\n" << logged;
    }
}

}  // namespace
