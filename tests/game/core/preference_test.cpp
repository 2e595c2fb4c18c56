/*
 * Checks how the player's record travels between memory and the preference store under the key
 * "Tessaro". The first call of Instance loads the stored text, or writes a default record if there
 * is none; later changes stay in memory until SaveData. ResetForTests drops the live record but
 * not the store, which belongs to the engine, so a reset followed by Instance stands for a
 * restart. Stored text must therefore be in place before the first Instance call after a reset.
 * Expected text is mostly made with DataGameXml::Write, so whole records are compared at once.
 */
#include "game/core/preference.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/engine.h"
#include "engine/prefs/file_prefs.h"
#include "engine/prefs/prefs.h"
#include "game/core/data_game_xml.h"
#include "support/temp_folder.h"

namespace {

using engine::PlayerPrefs::GetString;
using engine::PlayerPrefs::HasKey;
using engine::PlayerPrefs::SetString;
using tessaro::DataGame;
using tessaro::DataGameXml;
using tessaro::Preference;

// A new engine for each test brings an empty store, which the first-run test relies on.
class PreferenceTest : public ::testing::Test {
protected:
    void SetUp() override { Preference::ResetForTests(); }
    void TearDown() override { Preference::ResetForTests(); }

    engine::Engine eng;
};

TEST_F(PreferenceTest, FirstRunWritesTheDefaultRecordAtOnce) {
    ASSERT_FALSE(HasKey("Tessaro"));
    Preference& preference = Preference::Instance();
    EXPECT_EQ(preference.DATA, "Tessaro");
    ASSERT_TRUE(HasKey("Tessaro"));
    EXPECT_EQ(GetString("Tessaro"), DataGameXml::Write(DataGame()));
    EXPECT_FALSE(HasKey(Preference::UNREADABLE_KEY));
    // Later calls must return the same object, or changes made through one reference would be lost
    // to the others.
    EXPECT_EQ(&Preference::Instance(), &preference);
}

TEST_F(PreferenceTest, ChangesReachTheStoreOnlyWhenSaved) {
    Preference::Instance().DataGame.CurrentLevel = 7;
    Preference::Instance().DataGame.NumUndo = 1;
    // The store still holds the default text that the first Instance call wrote, although two
    // fields have already changed in memory.
    EXPECT_EQ(GetString("Tessaro"), DataGameXml::Write(DataGame()));
    Preference::Instance().SaveData();
    DataGame expected;
    expected.CurrentLevel = 7;
    expected.NumUndo = 1;
    EXPECT_EQ(GetString("Tessaro"), DataGameXml::Write(expected));
}

TEST_F(PreferenceTest, StoredRecordIsLoadedOnFirstUse) {
    DataGame stored;
    stored.UnlockLevel = 23;
    stored.TutDone = true;
    stored.Themes = {true, true, true, true, true, false};
    SetString("Tessaro", DataGameXml::Write(stored));
    const DataGame& live = Preference::Instance().DataGame;
    EXPECT_EQ(live.UnlockLevel, 23);
    EXPECT_TRUE(live.TutDone);
    EXPECT_EQ(live.Themes, stored.Themes);
    EXPECT_EQ(GetString("Tessaro"), DataGameXml::Write(stored));  // loading alone writes nothing
}

TEST_F(PreferenceTest, FetchedCoolDownIsSavedAndInForceAfterRestart) {
    Preference::Instance().DataGame.GameConfig.TimeCanWatchAds = 30;
    Preference::Instance().SaveData();
    // The layout is part of the check: the setting is nested one level deeper, and the float 30 is
    // written without decimals.
    EXPECT_NE(GetString("Tessaro").find("<GameConfig>\n    <TimeCanWatchAds>30</TimeCanWatchAds>\n  </GameConfig>"),
              std::string::npos);
    Preference::ResetForTests();
    EXPECT_EQ(Preference::Instance().DataGame.GameConfig.TimeCanWatchAds, 30.0f);
}

TEST_F(PreferenceTest, SavingBeforeLoadingDoesNothing) {
    // Built directly instead of through Instance, so no record was ever loaded into it. Saving
    // must not put its untouched defaults into the store.
    Preference notLoaded;
    notLoaded.SaveData();
    EXPECT_FALSE(HasKey("Tessaro"));
}

// A stored value the reader cannot fully turn into a record: the game goes on with what could be
// read, the player's text is kept unchanged under a second key, and saving works as before.
static std::string NestedElement(int depth) {
    std::string text;
    // The tags are balanced, so depth 2 gives <x><x></x></x>. The text is well formed and only its
    // depth is unusual.
    for (int i = 0; i < depth; ++i) text += "<x>";
    for (int i = 0; i < depth; ++i) text += "</x>";
    return text;
}

TEST_F(PreferenceTest, UnreadableRecordIsKeptAndTheReadableFieldsSurvive) {
    DataGame defaults;
    // Holds the two values that the partly readable cases below carry; every other field is
    // expected at its default.
    DataGame partly;
    partly.UnlockLevel = 12;
    partly.NumHelp = 2;
    DataGame badTheme;
    badTheme.Themes = {true, false, true, true};  // entry 2 unreadable: its default, true
    DataGame repaired;  // out of range: levels and stocks from 0, the theme 0, the cool-down 45
    repaired.NumUndo = 0;
    repaired.NumHelp = 2;
    repaired.NumRevive = 0;

    struct Case {
        const char* name;
        std::string stored;
        DataGame expected;
    };
    // Text that is not a whole DataGame document yields defaults only, even for fields before the
    // cut in the truncated case. In a well-formed record a bad field costs only itself: "3abc",
    // "4.0" and 99999999999, too big for a 32-bit integer, are dropped while 12 and 2 are kept.
    // Negative stocks become 0, so an undo count of -3 is read as 0. In the deeply nested case the
    // two fields ahead of the nesting still count.
    const std::vector<Case> cases = {
        {"not XML", "corrupted \x01\x02 bytes", defaults},
        {"empty text", "", defaults},
        {"truncated", DataGameXml::Write(partly).substr(0, 300), defaults},
        {"other root", "<?xml version=\"1.0\"?><Settings><UnlockLevel>12</UnlockLevel></Settings>", defaults},
        {"wrong value forms",
         "<DataGame><IsMusic>yes</IsMusic><UnlockLevel>12</UnlockLevel><CurrentLevel>3abc</CurrentLevel>"
         "<NumUndo>99999999999</NumUndo><NumHelp>2</NumHelp><NumRefresh>4.0</NumRefresh><NoAds></NoAds>"
         "<GameConfig><TimeCanWatchAds>soon</TimeCanWatchAds></GameConfig></DataGame>",
         partly},
        {"bad theme entry",
         "<DataGame><Themes><boolean>true</boolean><boolean>false</boolean><boolean>maybe</boolean>"
         "<boolean>true</boolean></Themes></DataGame>",
         badTheme},
        {"cool-down out of range", "<DataGame><GameConfig><TimeCanWatchAds>1e99</TimeCanWatchAds></GameConfig></DataGame>",
         defaults},
        {"numbers out of range",
         "<DataGame><CurrentLevel>-5</CurrentLevel><UnlockLevel>-1</UnlockLevel><NumUndo>-3</NumUndo>"
         "<NumHelp>2</NumHelp><NumRevive>-2147483648</NumRevive><CurrentTheme>9</CurrentTheme>"
         "<GameConfig><TimeCanWatchAds>-1</TimeCanWatchAds></GameConfig></DataGame>",
         repaired},
        {"cool-down beyond an hour, as once saved from a remote value",
         "<DataGame><GameConfig><TimeCanWatchAds>9.223372e+18</TimeCanWatchAds></GameConfig></DataGame>", defaults},
        {"an element nested 3,000 deep", "<DataGame><UnlockLevel>12</UnlockLevel><NumHelp>2</NumHelp>" +
                                              NestedElement(3000) + "</DataGame>", partly},
        {"cool-down not a number", "<DataGame><GameConfig><TimeCanWatchAds>NaN</TimeCanWatchAds></GameConfig></DataGame>",
         defaults},
        {"theme below 0", "<DataGame><CurrentTheme>-1</CurrentTheme></DataGame>", defaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preference::ResetForTests();
        // A store of its own for each case; otherwise the text kept by the case before would still
        // hold the unreadable key, and this one would land under a numbered key.
        engine::Engine::Current().SetPrefs(std::make_unique<engine::MemoryPreferenceStore>());
        SetString("Tessaro", c.stored);

        Preference& preference = Preference::Instance();
        // Comparing the written forms covers all the fields that are saved in one check.
        EXPECT_EQ(DataGameXml::Write(preference.DataGame), DataGameXml::Write(c.expected));
        EXPECT_EQ(GetString(Preference::UNREADABLE_KEY), c.stored);
        EXPECT_EQ(GetString("Tessaro"), c.stored);  // nothing replaced before the next save

        preference.DataGame.CurrentLevel = 5;
        preference.SaveData();
        // The first save makes the repaired values permanent. For the out-of-range numbers it
        // stores undo 0, help 2 and revive 0 beside the new level 5.
        DataGame saved = c.expected;
        saved.CurrentLevel = 5;
        EXPECT_EQ(GetString("Tessaro"), DataGameXml::Write(saved));
        EXPECT_EQ(GetString(Preference::UNREADABLE_KEY), c.stored);

        Preference::ResetForTests();
        EXPECT_EQ(Preference::Instance().DataGame.CurrentLevel, 5);
        // The second load meets the well-formed record just saved, so it has nothing more to set
        // aside.
        EXPECT_FALSE(HasKey(std::string(Preference::UNREADABLE_KEY) + ".2"));
    }
}

TEST_F(PreferenceTest, EarlierKeptTextIsNeverReplaced) {
    SetString("Tessaro", "first broken text");
    Preference::Instance();
    // Without this reset the next Instance call would return the live record and never look at the
    // store again.
    Preference::ResetForTests();
    SetString("Tessaro", "first broken text");  // the same text again adds nothing
    Preference::Instance();
    Preference::ResetForTests();
    SetString("Tessaro", "second broken text");
    Preference::Instance();
    EXPECT_EQ(GetString("Tessaro.unreadable"), "first broken text");
    EXPECT_EQ(GetString("Tessaro.unreadable.2"), "second broken text");
    // Three loads of broken text leave two kept copies, because the repeated text matched one
    // already there.
    EXPECT_FALSE(HasKey("Tessaro.unreadable.3"));
}

TEST_F(PreferenceTest, RecordSurvivesARestartThroughTheDurableStore) {
    testing_support::TempFolder dir;
    eng.SetPrefs(std::make_unique<engine::FilePreferenceStore>(dir.path()));
    Preference::Instance();
    // The first Instance call alone, with no SaveData, has to bring the file into being.
    ASSERT_TRUE(std::filesystem::exists(dir / "prefs.xml"));
    Preference::Instance().DataGame.UnlockLevel = 33;
    Preference::Instance().SaveData();

    Preference::ResetForTests();
    // A second store object on the same folder has no memory of the first, so the 33 can only have
    // come from disk.
    eng.SetPrefs(std::make_unique<engine::FilePreferenceStore>(dir.path()));
    EXPECT_EQ(Preference::Instance().DataGame.UnlockLevel, 33);
}

}  // namespace
