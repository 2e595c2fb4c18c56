#pragma once
// The settings that are never built into the program: the SDK keys, the package identifier, the
// store page and remote configuration addresses, and the simulated ad network's tuning.
//
// A JSON object, read in layers, each overriding the one before:
//   1. assets/settings.json                 the shipped defaults
//   2. <data folder>/settings.json          the player's own file, if there is one
//   3. the file named by TESSARO_SETTINGS
//   4. the file given as --settings FILE
// A malformed file is reported (file, line and column) and skipped as a whole; a value of the
// wrong form is reported and skipped, so the earlier layer's value stays. Keys are never logged
// in clear.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/simulated_ads.h"

namespace platform {

constexpr const char* SETTINGS_FILE_NAME = "settings.json";
constexpr const char* SETTINGS_ENV = "TESSARO_SETTINGS";

// Empty strings mean "not set".
struct Settings {
    std::string adAppKey;         // "ad_app_key": 8 hexadecimal digits
    std::string attributionKey;   // "attribution_dev_key": 22 letters and digits
    std::string packageId;        // "package_id": reverse domain, e.g. com.example.game
    std::string storePageUrl;     // "store_page_url": https only
    std::string remoteConfigUrl;  // "remote_config_url": https, http or file address; empty: none
    // "simulated_ads": {"fill": bool, "load_seconds", "interstitial_seconds", "rewarded_seconds": numbers}
    SimulatedAdsSettings simulatedAds;
};

struct SettingsLoad {
    Settings settings;
    std::vector<std::filesystem::path> filesRead;  // the files that were applied, in order
    std::vector<std::string> problems;             // each also logged as a warning
};

// Reads the layers above. `assetsDir` holds the shipped settings.json, `dataDir` the player's.
SettingsLoad LoadSettings(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                          const std::optional<std::filesystem::path>& commandLineFile = std::nullopt);

// Applies one JSON document over `settings`; `source` names it in the problems reported.
// Returns false (with a problem) when the text is not a JSON object.
bool ApplySettingsText(std::string_view text, const std::string& source, Settings& settings,
                       std::vector<std::string>& problems);

// A secret as it may appear in a log: its length and at most its last two characters.
std::string MaskSecret(std::string_view secret);

// One line that is safe to log.
std::string DescribeSettings(const Settings& settings);

}  // namespace platform
