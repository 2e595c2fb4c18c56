/*
 * Checks how a DataGame record turns into XML text and back. Write is held to two complete
 * expected documents, and Read gets both written text and hand-made XML in several layouts.
 * ChangedRecord and CHANGED_RECORD are the object and text forms of the same values, so the
 * writing test and the test of foreign layouts lean on the pair staying in step. Read fills a
 * record that already holds its defaults, which is why the tests construct a new DataGame for each
 * document. ExpectSameRecord then compares the result field by field.
 */
#include "game/core/data_game_xml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/compat.h"

namespace {

using tessaro::DataGame;
using tessaro::DataGameXml;

// The comparison covers the whole string, so element order, two-space indents, bare line feeds and
// the absence of a newline after the closing tag all count. Changing a default in DataGame, or
// adding a field that gets written, means changing this text too. The declaration names utf-16
// although the text is held in a std::string.
const std::string DEFAULT_RECORD =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    "<DataGame xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <IsMusic>true</IsMusic>\n"
    "  <IsSound>true</IsSound>\n"
    "  <IsVibrate>true</IsVibrate>\n"
    "  <CurrentLevel>0</CurrentLevel>\n"
    "  <UnlockLevel>0</UnlockLevel>\n"
    "  <NumUndo>5</NumUndo>\n"
    "  <NumHelp>5</NumHelp>\n"
    "  <NumRefresh>5</NumRefresh>\n"
    "  <NumRevive>0</NumRevive>\n"
    "  <NoAds>false</NoAds>\n"
    "  <TutDone>false</TutDone>\n"
    "  <GameConfig>\n"
    "    <TimeCanWatchAds>45</TimeCanWatchAds>\n"
    "  </GameConfig>\n"
    "  <Themes>\n"
    "    <boolean>true</boolean>\n"
    "    <boolean>true</boolean>\n"
    "    <boolean>true</boolean>\n"
    "    <boolean>false</boolean>\n"
    "    <boolean>false</boolean>\n"
    "    <boolean>false</boolean>\n"
    "  </Themes>\n"
    "  <CurrentTheme>0</CurrentTheme>\n"
    "</DataGame>";

// Each field except IsVibrate differs from its default, so a value that Read skipped would show up
// as the default in ExpectSameRecord.
DataGame ChangedRecord() {
    DataGame record;
    record.IsMusic = false;
    record.IsSound = false;
    record.IsVibrate = true;
    record.CurrentLevel = 41;
    record.UnlockLevel = 57;
    record.NumUndo = 0;
    // A negative count and the largest 32-bit integer must pass through as they are, without being
    // clamped to a sensible range.
    record.NumHelp = -3;
    record.NumRefresh = 2147483647;
    record.NumRevive = 12;
    record.NoAds = true;
    record.TutDone = true;
    // 0.1 has no exact binary form. The written text must still be 0.1 and not a longer expansion
    // such as 0.100000001.
    record.GameConfig.TimeCanWatchAds = 0.1f;
    record.Themes = {true, false, true, true, false, true};
    record.CurrentTheme = 3;
    return record;
}

// Any edit to ChangedRecord has to be repeated here. This text is also read back in
// RecordOfAnotherWriterLoadsTheSame, next to two other layouts of the same values.
const std::string CHANGED_RECORD =
    "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
    "<DataGame xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <IsMusic>false</IsMusic>\n"
    "  <IsSound>false</IsSound>\n"
    "  <IsVibrate>true</IsVibrate>\n"
    "  <CurrentLevel>41</CurrentLevel>\n"
    "  <UnlockLevel>57</UnlockLevel>\n"
    "  <NumUndo>0</NumUndo>\n"
    "  <NumHelp>-3</NumHelp>\n"
    "  <NumRefresh>2147483647</NumRefresh>\n"
    "  <NumRevive>12</NumRevive>\n"
    "  <NoAds>true</NoAds>\n"
    "  <TutDone>true</TutDone>\n"
    "  <GameConfig>\n"
    "    <TimeCanWatchAds>0.1</TimeCanWatchAds>\n"
    "  </GameConfig>\n"
    "  <Themes>\n"
    "    <boolean>true</boolean>\n"
    "    <boolean>false</boolean>\n"
    "    <boolean>true</boolean>\n"
    "    <boolean>true</boolean>\n"
    "    <boolean>false</boolean>\n"
    "    <boolean>true</boolean>\n"
    "  </Themes>\n"
    "  <CurrentTheme>3</CurrentTheme>\n"
    "</DataGame>";

// Field-by-field equality, with the float compared bit for bit.
void ExpectSameRecord(const DataGame& a, const DataGame& b) {
    EXPECT_EQ(a.IsMusic, b.IsMusic);
    EXPECT_EQ(a.IsSound, b.IsSound);
    EXPECT_EQ(a.IsVibrate, b.IsVibrate);
    EXPECT_EQ(a.CurrentLevel, b.CurrentLevel);
    EXPECT_EQ(a.UnlockLevel, b.UnlockLevel);
    EXPECT_EQ(a.NumUndo, b.NumUndo);
    EXPECT_EQ(a.NumHelp, b.NumHelp);
    EXPECT_EQ(a.NumRefresh, b.NumRefresh);
    EXPECT_EQ(a.NumRevive, b.NumRevive);
    EXPECT_EQ(a.NoAds, b.NoAds);
    EXPECT_EQ(a.TutDone, b.TutDone);
    // Comparing bits separates 0 from -0, which operator== treats as equal, and would let a NaN
    // match itself.
    EXPECT_EQ(engine::BitCast<std::uint32_t>(a.GameConfig.TimeCanWatchAds),
              engine::BitCast<std::uint32_t>(b.GameConfig.TimeCanWatchAds));
    // Vector equality includes the length, so a list that was padded or cut short fails here as
    // well.
    EXPECT_EQ(a.Themes, b.Themes);
    EXPECT_EQ(a.CurrentTheme, b.CurrentTheme);
}

TEST(DataGameXml, DefaultRecordIsWrittenExactly) { EXPECT_EQ(DataGameXml::Write(DataGame()), DEFAULT_RECORD); }

TEST(DataGameXml, ChangedRecordIsWrittenExactly) { EXPECT_EQ(DataGameXml::Write(ChangedRecord()), CHANGED_RECORD); }

// Covers lists longer than, equal to and shorter than the default six themes. Since the target
// record starts with six entries, Read has to replace the list: appending would turn the eight
// entries of the longer record into fourteen.
TEST(DataGameXml, RecordsRoundTrip) {
    DataGame longer = ChangedRecord();
    // The minimum is -2147483648, whose magnitude is one more than the largest positive value, so
    // reading the digits as a positive int32 and negating afterwards would overflow.
    longer.CurrentLevel = std::numeric_limits<std::int32_t>::min();
    longer.Themes = {false, true, false, true, true, true, false, true};
    DataGame noThemes;
    // An empty list has to come back empty, not as the six defaults, so Write must leave some
    // trace of it that Read can tell from a missing element.
    noThemes.Themes.clear();
    for (const DataGame& original : {DataGame(), ChangedRecord(), longer, noThemes}) {
        DataGame read;
        auto report = DataGameXml::Read(DataGameXml::Write(original), read);
        EXPECT_TRUE(report.Clean());
        ExpectSameRecord(read, original);
    }
}

// Pins both the digits and the notation. In these cases 0.0001 and 16777216 stay in plain form,
// while 1e-5 and 1e9 switch to an exponent with a sign and at least two digits. The smallest
// denormal is about 1.4E-45, yet 1E-45 is enough because no other float is nearer. Floats next to
// 45 are about 0.0000038 apart, so 45.000004 is the shortest text that picks the neighbour and not
// 45 itself.
TEST(DataGameXml, CoolDownIsTheShortestTextThatReadsBackTheSameFloat) {
    const std::vector<std::pair<float, std::string>> cases = {
        {45.0f, "45"},
        {30.0f, "30"},
        {0.1f, "0.1"},
        {45.5f, "45.5"},
        {-2.25f, "-2.25"},
        {100000.0f, "100000"},
        {1000000.0f, "1000000"},
        {2000000.0f, "2000000"},
        {1e9f, "1E+09"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {1e-7f, "1E-07"},
        {1e30f, "1E+30"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::nextafter(45.0f, 46.0f), "45.000004"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(DataGameXml::FormatFloat(value), text);
        DataGame record;
        record.GameConfig.TimeCanWatchAds = value;
        DataGame read;
        // The value also goes through a full document, so the text that FormatFloat gives is
        // tested together with the parsing in Read.
        EXPECT_TRUE(DataGameXml::Read(DataGameXml::Write(record), read).Clean()) << text;
        EXPECT_EQ(engine::BitCast<std::uint32_t>(read.GameConfig.TimeCanWatchAds), engine::BitCast<std::uint32_t>(value))
            << text;
    }
}

// Reading is looser than writing: plain and exponent forms, either case of the E, a leading plus
// and surrounding spaces are all accepted. For example, 100000, 1E+05 and 1e5 must give the same
// float.
TEST(DataGameXml, CoolDownReadsInEitherForm) {
    const std::vector<std::pair<std::string, float>> cases = {
        {"100000", 1e5f}, {"1E+05", 1e5f}, {"1e5", 1e5f}, {"+2000000", 2e6f}, {"2E+06", 2e6f}, {" 45 ", 45.0f},
    };
    for (const auto& [text, value] : cases) {
        DataGame read;
        auto report = DataGameXml::Read(
            "<DataGame><GameConfig><TimeCanWatchAds>" + text + "</TimeCanWatchAds></GameConfig></DataGame>", read);
        // The document holds a single setting, so this also shows that absent elements do not
        // count against the report.
        EXPECT_TRUE(report.Clean()) << text;
        EXPECT_EQ(read.GameConfig.TimeCanWatchAds, value) << text;
    }
}

// An absent element and an empty one mean different things for Themes: without the element the six
// defaults stay, while an empty element gives an empty list. A list that is present is taken at
// its own length, so two entries stay two and seven stay seven.
TEST(DataGameXml, MissingElementsKeepTheirDefaults) {
    struct Case {
        const char* name;
        std::string xml;
        DataGame expected;
    };
    // The document repeats the default cool-down of 45, so UnlockLevel is the one field that
    // differs from a default record.
    DataGame withoutThemes;
    withoutThemes.UnlockLevel = 9;
    DataGame withoutConfig;
    // The fourth flag is true here and false by default, which proves that the list was really
    // read.
    withoutConfig.Themes = {true, true, true, true, false, false};
    DataGame shortThemes;
    shortThemes.Themes = {true, false};
    DataGame emptyThemes;
    emptyThemes.Themes = {};
    DataGame longThemes;
    longThemes.Themes = {true, true, true, true, true, true, true};

    const std::vector<Case> cases = {
        {"no Themes", "<DataGame><UnlockLevel>9</UnlockLevel><GameConfig><TimeCanWatchAds>45</TimeCanWatchAds></GameConfig></DataGame>",
         withoutThemes},
        {"no GameConfig",
         "<DataGame><Themes><boolean>true</boolean><boolean>true</boolean><boolean>true</boolean>"
         "<boolean>true</boolean><boolean>false</boolean><boolean>false</boolean></Themes></DataGame>",
         withoutConfig},
        {"empty GameConfig", "<DataGame><GameConfig /></DataGame>", DataGame()},
        {"nothing at all", "<DataGame />", DataGame()},
        {"two themes", "<DataGame><Themes><boolean>true</boolean><boolean>false</boolean></Themes></DataGame>",
         shortThemes},
        {"empty Themes", "<DataGame><Themes /></DataGame>", emptyThemes},
        {"seven themes",
         "<DataGame><Themes><boolean>true</boolean><boolean>true</boolean><boolean>true</boolean><boolean>true</boolean>"
         "<boolean>true</boolean><boolean>true</boolean><boolean>true</boolean></Themes></DataGame>",
         longThemes},
    };
    for (const auto& c : cases) {
        // Adds the name of the case to any failure, including those raised inside
        // ExpectSameRecord.
        SCOPED_TRACE(c.name);
        DataGame read;
        EXPECT_TRUE(DataGameXml::Read(c.xml, read).Clean());
        ExpectSameRecord(read, c.expected);
    }
}

TEST(DataGameXml, RecordOfAnotherWriterLoadsTheSame) {
    // The text starts with the UTF-8 byte order mark while its declaration says utf-16, so Read
    // must not decode by the declared name. Single quotes, swapped namespace attributes, tabs and
    // CRLF line ends must make no difference either. The hex escapes can stand directly before the
    // markup because '<' is not a hex digit and so ends the last one.
    const std::string crlfTabsBom =
        "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-16'?>\r\n"
        "<DataGame xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
        "\t<IsMusic>false</IsMusic>\r\n\t<IsSound>false</IsSound>\r\n\t<IsVibrate>true</IsVibrate>\r\n"
        "\t<CurrentLevel>41</CurrentLevel>\r\n\t<UnlockLevel>57</UnlockLevel>\r\n\t<NumUndo>0</NumUndo>\r\n"
        "\t<NumHelp>-3</NumHelp>\r\n\t<NumRefresh>2147483647</NumRefresh>\r\n\t<NumRevive>12</NumRevive>\r\n"
        "\t<NoAds>true</NoAds>\r\n\t<TutDone>true</TutDone>\r\n"
        "\t<GameConfig>\r\n\t\t<TimeCanWatchAds>0.1</TimeCanWatchAds>\r\n\t</GameConfig>\r\n"
        "\t<Themes>\r\n\t\t<boolean>true</boolean>\r\n\t\t<boolean>false</boolean>\r\n\t\t<boolean>true</boolean>\r\n"
        "\t\t<boolean>true</boolean>\r\n\t\t<boolean>false</boolean>\r\n\t\t<boolean>true</boolean>\r\n\t</Themes>\r\n"
        "\t<CurrentTheme>3</CurrentTheme>\r\n"
        "</DataGame>\r\n";
    // Same values in other forms the format allows: one line, other order, padded values,
    // 1/0 booleans, a plus sign, an exponent, and an element this version does not know.
    const std::string oneLineOtherOrder =
        "<DataGame><CurrentTheme> 3 </CurrentTheme><Themes><boolean>1</boolean><boolean>0</boolean>"
        "<boolean>true</boolean><boolean>true</boolean><boolean>false</boolean><boolean>true</boolean></Themes>"
        "<GameConfig><TimeCanWatchAds>1E-1</TimeCanWatchAds></GameConfig><TutDone>1</TutDone><NoAds>true</NoAds>"
        "<NumRevive>+12</NumRevive><NumRefresh>2147483647</NumRefresh><NumHelp>-3</NumHelp><NumUndo>0</NumUndo>"
        "<UnlockLevel>\n57\n</UnlockLevel><CurrentLevel>41</CurrentLevel><IsVibrate>true</IsVibrate>"
        "<IsSound>0</IsSound><IsMusic>false</IsMusic><FutureField>7</FutureField></DataGame>";
    // All three texts must give the record of ChangedRecord, with 1E-1 landing on the same bits as
    // 0.1f and +12 reading as 12. The unknown element is skipped without making Clean() false.
    for (const auto& text : {crlfTabsBom, oneLineOtherOrder, CHANGED_RECORD}) {
        DataGame read;
        auto report = DataGameXml::Read(text, read);
        EXPECT_TRUE(report.Clean()) << text;
        ExpectSameRecord(read, ChangedRecord());
    }
}

}  // namespace
