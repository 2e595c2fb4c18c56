/*
 * Loads settings from layered JSON files in temporary folders and checks which value wins and what
 * is reported. The layers apply in order: the shipped file in the assets folder, the player's file
 * in the data folder, the file named by an environment variable, then the one from the command
 * line. A load returns the merged settings, the files read and a list of problems, so errors are
 * checked as text and never as exceptions. A file that cannot be read or parsed is skipped whole,
 * while a bad value inside a good file is dropped alone. Keys must stay masked in both problems
 * and descriptions.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "platform/settings_values.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace {

using platform::LoadSettings;
using platform::Settings;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Looks for a part of a message, so a test can pin the setting or file named without fixing the
// whole wording.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const auto& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

// Puts the problems on separate lines, both for failure messages and for searching all of them at
// once.
std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
}

using testing_support::ScopedEnv;

// The lowest layer in most tests. It leaves out the rewarded and interstitial times, so those two
// show the built-in defaults until another layer sets them.
const char* BASE_SETTINGS = R"({
  "ad_app_key": "0a1b2c3d",
  "attribution_dev_key": "abcdefghij0123456789XY",
  "package_id": "org.example.base",
  "store_page_url": "https://store.example.org/base",
  "remote_config_url": "",
  "simulated_ads": { "fill": true, "load_seconds": 2.5 }
})";

// An assets folder, a data folder, and no settings file named in the environment.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { WriteFile(assets / "settings.json", BASE_SETTINGS); }
    // Reads the files afresh on each call, so a test can rewrite one and load again to see the
    // effect.
    platform::SettingsLoad Load(std::optional<std::filesystem::path> commandLine = std::nullopt) {
        return LoadSettings(assets.path(), data.path(), commandLine);
    }

    // Held as long as the fixture lives, so a variable set in the developer's own shell cannot add
    // a layer to the test.
    ScopedEnv noEnvFile{platform::SETTINGS_ENV, std::nullopt};
    TempFolder assets;
    TempFolder data;
};

TEST_F(SettingsTest, ShippedDefaultsHaveTheRightForms) {
    // Reads the assets the game really ships, not the fixture's copy, with an empty data folder so
    // that no other layer can hide a bad default.
    auto load = LoadSettings(TESSARO_TEST_ASSETS, data.path());
    EXPECT_TRUE(load.problems.empty()) << Joined(load.problems);
    using namespace platform::setting_form;
    EXPECT_TRUE(IsAdAppKey(load.settings.adAppKey));
    EXPECT_TRUE(IsAttributionKey(load.settings.attributionKey));
    EXPECT_TRUE(IsPackageId(load.settings.packageId));
    EXPECT_TRUE(IsStorePageUrl(load.settings.storePageUrl));
    EXPECT_EQ(load.settings.remoteConfigUrl, "");
}

// package_id is set by the shipped, player and environment files but not by the command line, so
// the environment's value wins. Values given in just one layer come through from wherever they
// were set.
TEST_F(SettingsTest, EachLayerOverridesTheOneBefore) {
    WriteFile(data / "settings.json",
              R"({ "package_id": "org.example.user", "simulated_ads": { "fill": false, "rewarded_seconds": 0.5 } })");
    WriteFile(data / "env.json", R"({
      // comments are allowed
      "store_page_url": "https://store.example.org/env", "package_id": "org.example.env" })");
    WriteFile(data / "cli.json", R"({ "ad_app_key": "FFEE0011", "remote_config_url": "file:///tmp/remote.json" })");
    ScopedEnv env(platform::SETTINGS_ENV, (data / "env.json").string());

    auto load = Load(data / "cli.json");
    EXPECT_TRUE(load.problems.empty()) << Joined(load.problems);
    EXPECT_EQ(load.filesRead.size(), 4u);
    const Settings& s = load.settings;
    EXPECT_EQ(s.adAppKey, "FFEE0011");
    EXPECT_EQ(s.attributionKey, "abcdefghij0123456789XY");
    EXPECT_EQ(s.packageId, "org.example.env");
    EXPECT_EQ(s.storePageUrl, "https://store.example.org/env");
    EXPECT_EQ(s.remoteConfigUrl, "file:///tmp/remote.json");
    // The simulated_ads object is merged field by field, not replaced: fill and the rewarded time
    // come from the player's file, the 2.5 load seconds from the shipped one, and the interstitial
    // time from the default.
    EXPECT_FALSE(s.simulatedAds.fill);
    EXPECT_EQ(s.simulatedAds.loadSeconds, 2.5f);
    EXPECT_EQ(s.simulatedAds.rewardedSeconds, 0.5f);
    EXPECT_EQ(s.simulatedAds.interstitialSeconds, platform::SimulatedAdsSettings().interstitialSeconds);
}

TEST_F(SettingsTest, MalformedFileIsReportedWithLineAndColumnAndSkippedWhole) {
    const auto user = data / "settings.json";
    WriteFile(user, "{\n  \"package_id\": \"org.example.user\",\n  oops\n}\n");
    auto load = Load();
    EXPECT_EQ(load.settings.packageId, "org.example.base");
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_NE(load.problems[0].find(user.string()), std::string::npos) << load.problems[0];
    EXPECT_NE(load.problems[0].find("line 3, column"), std::string::npos) << load.problems[0];
    EXPECT_EQ(load.filesRead.size(), 1u);

    // This text parses as JSON but is an array, so it takes a different path from the syntax error
    // above and has its own message.
    WriteFile(user, "[\"not\", \"an object\"]");
    load = Load();
    EXPECT_TRUE(Mentions(load.problems, "is not a JSON object")) << Joined(load.problems);
    EXPECT_EQ(load.settings.packageId, "org.example.base");
}

TEST_F(SettingsTest, ValueOfTheWrongFormIsReportedAndTreatedAsAbsent) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // Several rows miss the right form by one detail: seven hex digits and a "g", a number where
    // text is due, 22 characters with a hyphen among them, 23 characters instead of 22. Misspelt
    // names are reported as unknown and not ignored.
    const std::vector<Case> cases = {
        {R"({"ad_app_key": "12345"})", "ad_app_key is not 8 hexadecimal digits"},
        {R"({"ad_app_key": "1234567g"})", "ad_app_key"},
        {R"({"ad_app_key": 12345678})", "ad_app_key"},
        {R"({"attribution_dev_key": "abcdefghij0123456789X-"})", "attribution_dev_key is not 22 letters and digits"},
        {R"({"attribution_dev_key": "abcdefghij0123456789XYZ"})", "attribution_dev_key"},
        {R"({"package_id": "tessaro"})", "package_id"},
        {R"({"package_id": "com..tessaro"})", "package_id"},
        {R"({"package_id": "com.1tessaro"})", "package_id"},
        {R"({"store_page_url": "http://store.example.org/app"})", "store_page_url is not an https address"},
        {R"({"store_page_url": "https://"})", "store_page_url"},
        {R"j({"store_page_url": "javascript:alert(1)"})j", "store_page_url"},
        {R"({"store_page_url": "https://store.example.org/a b"})", "store_page_url"},
        {R"({"store_page_url": "file:///etc/passwd"})", "store_page_url"},
        {R"({"store_page_url": null})", "store_page_url"},
        {R"({"remote_config_url": "ftp://config.example.org/x"})", "remote_config_url"},
        {R"({"remote_config_url": "https://"})", "remote_config_url"},
        {R"({"simulated_ads": 5})", "simulated_ads is not an object"},
        {R"({"simulated_ads": {"fill": "yes"}})", "simulated_ads.fill"},
        {R"({"simulated_ads": {"load_seconds": -1}})", "simulated_ads.load_seconds"},
        {R"({"simulated_ads": {"load_seconds": "2"}})", "simulated_ads.load_seconds"},
        {R"({"simulated_ads": {"load_seconds": 1e9}})", "simulated_ads.load_seconds"},
        {R"({"simulated_ads": {"rewarded_seconds": true}})", "simulated_ads.rewarded_seconds"},
        {R"({"simulated_ads": {"loadSeconds": 3}})", "unknown setting simulated_ads.loadSeconds"},
        {R"({"store_url": "https://store.example.org/x"})", "unknown setting store_url"},
    };
    // Loaded before the player's file exists, so it holds the values that each rejected setting
    // must leave in force.
    const Settings base = Load().settings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        WriteFile(data / "settings.json", c.json);
        auto load = Load();
        // Exactly one problem for each row: a bad value must not be reported twice or set off
        // further complaints.
        ASSERT_EQ(load.problems.size(), 1u) << Joined(load.problems);
        EXPECT_NE(load.problems[0].find(c.problem), std::string::npos) << load.problems[0];
        EXPECT_NE(load.problems[0].find((data / "settings.json").string()), std::string::npos);
        EXPECT_EQ(platform::DescribeSettings(load.settings), platform::DescribeSettings(base));
        // The description shows keys masked, so two different keys could look alike in it; the
        // real values are therefore compared as well.
        EXPECT_EQ(load.settings.adAppKey, base.adAppKey);
        EXPECT_EQ(load.settings.attributionKey, base.attributionKey);
    }
}

TEST_F(SettingsTest, GoodValuesBesideABadOneStillApply) {
    // Both values are in one file. The http store address is refused and falls back to the shipped
    // one, while the package id beside it still takes effect.
    WriteFile(data / "settings.json", R"({"package_id": "org.example.user", "store_page_url": "http://x.org"})");
    auto load = Load();
    EXPECT_EQ(load.problems.size(), 1u);
    EXPECT_EQ(load.settings.packageId, "org.example.user");
    EXPECT_EQ(load.settings.storePageUrl, "https://store.example.org/base");
}

TEST_F(SettingsTest, KeysNeverAppearInClear) {
    const std::string longKey = "0123456789abcdef";      // a real key of another form, mistyped in
    const std::string attribution = "Zq7Xw3Vu9Ts1Rp5On2Ml8Kj";  // 23 characters
    WriteFile(data / "settings.json",
              R"({"ad_app_key": ")" + longKey + R"(", "attribution_dev_key": ")" + attribution + R"("})");
    // The text breaks off inside the key. A parser's own message often quotes what it read last,
    // which would put the key into the report.
    WriteFile(data / "broken.json", R"({"ad_app_key": "9f8e7d6c)");
    auto load = Load(data / "broken.json");
    // Two keys of the wrong length and one file that does not parse make three problems.
    ASSERT_EQ(load.problems.size(), 3u) << Joined(load.problems);
    const std::string all = Joined(load.problems);
    // Searches for the beginnings of the keys, so that a report quoting only a part is caught too.
    for (const std::string& secret : {longKey.substr(0, 8), attribution.substr(0, 8), std::string("9f8e7d")})
        EXPECT_EQ(all.find(secret), std::string::npos) << all;
    EXPECT_NE(all.find("line 1, column"), std::string::npos) << all;

    // The mistyped keys were rejected, so the keys described here are the shipped ones, and they
    // must be masked as well.
    const std::string described = platform::DescribeSettings(load.settings);
    EXPECT_EQ(described.find("0a1b2c"), std::string::npos) << described;
    EXPECT_EQ(described.find("abcdefghij"), std::string::npos) << described;
    // Eight characters become six stars and the last two. A key of three is starred completely,
    // since two visible characters would give most of it away.
    EXPECT_EQ(platform::MaskSecret("0a1b2c3d"), "******3d (8 characters)");
    EXPECT_EQ(platform::MaskSecret("abc"), "*** (3 characters)");
}

TEST_F(SettingsTest, MissingFiles) {
    // The player's own file is optional; the shipped one and any file named explicitly are not.
    auto load = Load();
    EXPECT_TRUE(load.problems.empty()) << Joined(load.problems);

    ScopedEnv env(platform::SETTINGS_ENV, (data / "nowhere.json").string());
    load = Load(data / "missing.json");
    // One problem for the file named in the environment and one for the command line's; the absent
    // player's file adds none.
    EXPECT_EQ(load.problems.size(), 2u) << Joined(load.problems);
    EXPECT_TRUE(Mentions(load.problems, "nowhere.json"));
    EXPECT_TRUE(Mentions(load.problems, "missing.json"));
    EXPECT_EQ(load.settings.packageId, "org.example.base");

    TempFolder emptyAssets;
    // Replaces the variable set above for the rest of the test, so the missing shipped file is the
    // only problem left to report.
    ScopedEnv noEnv(platform::SETTINGS_ENV, std::nullopt);
    load = LoadSettings(emptyAssets.path(), data.path());
    EXPECT_EQ(load.problems.size(), 1u) << Joined(load.problems);
    EXPECT_EQ(load.settings.adAppKey, "");
    EXPECT_EQ(load.settings.storePageUrl, "");
}

// A settings file that is no file, or far too large, is skipped at once with its reason: the
// layers before it stay in force and the start never waits.
TEST_F(SettingsTest, FileThatIsNoFileOrTooLargeIsSkippedWithoutBlocking) {
    // Each of these would hurt a plain read: opening the FIFO waits for a writer, /dev/zero never
    // ends, and the last file holds 102,400 filler characters although its JSON is well formed.
    const auto fifo = data / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto zero = data / "zero.json";
    std::filesystem::create_symlink("/dev/zero", zero);
    const auto huge = data / "huge.json";
    WriteFile(huge, "{\"package_id\": \"org.example.huge\", \"pad\": \"" + std::string(100 * 1024, 'x') + "\"}");
    std::filesystem::create_directory(data / "settings.json");  // the player's own layer is a folder

    for (const auto& file : {fifo, zero, huge}) {
        SCOPED_TRACE(file.filename().string());
        ScopedEnv env(platform::SETTINGS_ENV, file.string());
        // The same file is named by the environment and the command line, so it is reported twice;
        // the folder in place of the player's file makes the third problem.
        auto load = Load(file);
        EXPECT_EQ(load.problems.size(), 3u) << Joined(load.problems);
        EXPECT_TRUE(Mentions(load.problems, file.filename().string() + ": cannot be read ("));
        EXPECT_TRUE(Mentions(load.problems, "settings.json: cannot be read (a folder)"));
        EXPECT_EQ(load.settings.packageId, "org.example.base");
    }
}

}  // namespace
