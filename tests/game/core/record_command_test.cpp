// The driver's `record` command shows the live saved record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/driver/driver.h"
#include "engine/backend/headless/headless_backend.h"
#include "game/core/preference.h"
#include "game/core/record_command.h"

namespace {

// Sends command lines to a driver as its user would and reads the JSON answers. The members must
// keep this order: the backend is built on the engine and the driver on the backend, and each has
// to exist before the next refers to it.
class RecordCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        tessaro::Preference::ResetForTests();
        tessaro::AddRecordCommand(driver.commands());
    }
    void TearDown() override { tessaro::Preference::ResetForTests(); }

    // Parsing throws if the answer is not valid JSON, so a test fails here rather than on a
    // missing field later.
    nlohmann::json Ask(const std::string& line) { return nlohmann::json::parse(driver.Execute(line)); }

    engine::Engine eng;
    engine::HeadlessBackend backend{eng, engine::HeadlessOptions{}};
    engine::Driver driver{backend};
};

TEST_F(RecordCommandTest, AnswersTheLiveRecordWithEveryField) {
    // A reference to the live record, so the changes below reach the command without a save.
    auto& record = tessaro::Preference::Instance().DataGame;
    record.CurrentLevel = 12;
    record.UnlockLevel = 14;
    record.NumUndo = 0;
    record.TutDone = true;
    record.GameConfig.TimeCanWatchAds = 30;
    record.Themes[4] = true;
    record.CurrentTheme = 4;

    auto answer = Ask("record");
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    const auto& r = answer["record"];
    // One for each field checked below. A field added to the answer fails this count until it is
    // given its own check.
    EXPECT_EQ(r.size(), 14u);
    EXPECT_EQ(r["IsMusic"], true);
    EXPECT_EQ(r["IsSound"], true);
    EXPECT_EQ(r["IsVibrate"], true);
    EXPECT_EQ(r["CurrentLevel"], 12);
    EXPECT_EQ(r["UnlockLevel"], 14);
    EXPECT_EQ(r["NumUndo"], 0);
    // This and the other fields not set above show the values of a new record.
    EXPECT_EQ(r["NumHelp"], 5);
    EXPECT_EQ(r["NumRefresh"], 5);
    EXPECT_EQ(r["NumRevive"], 0);
    EXPECT_EQ(r["NoAds"], false);
    EXPECT_EQ(r["TutDone"], true);
    EXPECT_EQ(r["GameConfig"], (nlohmann::json{{"TimeCanWatchAds", 30.0}}));
    EXPECT_EQ(r["Themes"], (nlohmann::json{true, true, true, false, true, false}));
    EXPECT_EQ(r["CurrentTheme"], 4);

    // Live, not the stored copy: nothing was saved in between.
    record.NumHelp = 2;
    EXPECT_EQ(Ask("record")["record"]["NumHelp"], 2);
}

// An extra word makes the command fail with its usage text instead of being ignored.
TEST_F(RecordCommandTest, TakesNoArguments) {
    auto answer = Ask("record now");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["error"], "usage: record");
}

}  // namespace
