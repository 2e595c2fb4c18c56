/*
 * Reads the settings files in layers into one Settings value and collects a problem text for
 * whatever it rejects. LoadSettings passes each file through ApplyFile to ApplySettingsText, which
 * parses it and lets an Applier check and store the fields one by one. The layers write into the
 * same Settings, so call order decides which value wins, and a rejected value leaves the earlier
 * one in place. Problems are gathered during the reading and logged once at the end, with the two
 * keys masked wherever their values are quoted.
 */
#include "platform/settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/nesting.h"
#include "engine/core/small_file.h"
#include "platform/settings_values.h"

namespace platform {
namespace {

using nlohmann::json;

// The message in Seconds spells this limit out as 600, so the two must change together.
constexpr double MAX_AD_SECONDS = 600;

// How a value may be quoted in a problem: keys masked, other texts shortened.
enum class Shown { SECRET, PLAIN };

// Short, on one line, control characters replaced: a problem is one log line.
std::string Shorten(std::string_view text) {
    // Counted in bytes: a text of 80 is shown whole, one of 81 is cut to 80 and followed by "...".
    constexpr std::size_t limit = 80;
    std::string shown(text.substr(0, limit));
    for (char& c : shown)
        if ((unsigned char)c < 0x20 || c == 0x7f) c = '?';
    return text.size() > limit ? shown + "..." : shown;
}

// Quotes a rejected value for a problem text. Strings are handled apart from other types because
// dump() would escape them and add its own quotes, which MaskSecret would then count in the
// length.
std::string ShowJson(const json& value, Shown shown) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (shown == Shown::SECRET) return MaskSecret(text);
        std::string quoted = "\"";
        quoted += Shorten(text);
        quoted += '"';
        return quoted;
    }
    // A key given as, say, a number must not be printed either, so only its type is named: "a
    // number".
    if (shown == Shown::SECRET) return std::string("a ") + value.type_name();
    return Shorten(value.dump());
}

// nlohmann's message names the line and column, and quotes the token it stopped at, which may
// be a key: the quote is dropped.
std::string DescribeParseError(const json::parse_error& error) {
    std::string message = error.what();
    // Drops the library's exception tag in front, so the text starts at "parse error".
    if (auto start = message.find("parse error"); start != std::string::npos) message.erase(0, start);
    if (auto quote = message.find("; last read: '"); quote != std::string::npos) {
        // Searched from the end because the quoted token may itself contain this text. The erase
        // takes the token with its closing quote and keeps what follows, so "; last read: 'abc';
        // expected '}'" becomes "; expected '}'". With no expected part, everything from the quote
        // on goes.
        auto expected = message.rfind("'; expected ");
        if (expected != std::string::npos && expected > quote)
            message.erase(quote, expected + 1 - quote);
        else
            message.erase(quote);
    }
    return message;
}

// Checks the values of one parsed document and stores those that pass, reporting the others under
// the document's source name. It keeps references to the source name and the problem list, so both
// must outlive it.
class Applier {
public:
    Applier(const std::string& source, std::vector<std::string>& problems) : source_(source), problems_(problems) {}

    void Problem(const std::string& what) { problems_.push_back("settings: " + source_ + ": " + what); }

    // Stores a string setting if hasForm accepts it. An absent key is no problem and leaves the
    // field as an earlier layer set it; a present value of the wrong type or form is reported and
    // leaves the field alone too.
    void Text(const json& object, const char* key, std::string& field, bool (*hasForm)(std::string_view),
              const char* form, Shown shown) {
        auto it = object.find(key);
        if (it == object.end()) return;
        // The type test must come first, since get_ref throws when the value is not a string.
        if (it->is_string() && hasForm(it->get_ref<const std::string&>())) {
            field = it->get<std::string>();
            return;
        }
        Problem(std::string(key) + " is not " + form + " (got " + ShowJson(*it, shown) + "); the setting is ignored");
    }

    // Each member is judged on its own, so a bad fill does not stop the durations from being
    // applied. A file that gives only some members keeps the earlier layers' values for the rest.
    void SimulatedAds(const json& object, SimulatedAdsSettings& ads) {
        auto it = object.find("simulated_ads");
        if (it == object.end()) return;
        if (!it->is_object()) {
            Problem("simulated_ads is not an object (got " + ShowJson(*it, Shown::PLAIN) + "); the setting is ignored");
            return;
        }
        if (auto fill = it->find("fill"); fill != it->end()) {
            if (fill->is_boolean())
                ads.fill = fill->get<bool>();
            else
                Problem("simulated_ads.fill is not true or false (got " + Shorten(fill->dump()) +
                        "); the setting is ignored");
        }
        Seconds(*it, "load_seconds", ads.loadSeconds);
        Seconds(*it, "interstitial_seconds", ads.interstitialSeconds);
        Seconds(*it, "rewarded_seconds", ads.rewardedSeconds);
        for (const auto& [key, value] : it->items())
            if (std::find(AD_KEYS.begin(), AD_KEYS.end(), key) == AD_KEYS.end())
                Problem("unknown setting simulated_ads." + Shorten(key) + " is ignored");
    }

private:
    // Must list each member that SimulatedAds reads; one left out would be applied and still
    // reported as unknown.
    static constexpr std::array<std::string_view, 4> AD_KEYS = {"fill", "load_seconds", "interstitial_seconds",
                                                                "rewarded_seconds"};

    void Seconds(const json& ads, const char* key, float& field) {
        auto it = ads.find(key);
        if (it == ads.end()) return;
        // The -1 only fills in for a value that is not a number; the text "5" is refused, not
        // converted. Both ends of the range are accepted, so 0 and 600 pass while 600.5 does not.
        double seconds = it->is_number() ? it->get<double>() : -1;
        if (it->is_number() && std::isfinite(seconds) && seconds >= 0 && seconds <= MAX_AD_SECONDS)
            field = float(seconds);
        else
            Problem("simulated_ads." + std::string(key) + " is not a number of seconds from 0 to 600 (got " +
                    Shorten(it->dump()) + "); the setting is ignored");
    }

    const std::string& source_;
    std::vector<std::string>& problems_;
};

// The top-level names ApplySettingsText reads. A new setting needs an entry here as well as its
// own apply call, or it would take effect and still be warned about.
const std::vector<std::string> KNOWN_KEYS = {"ad_app_key",        "attribution_dev_key", "package_id",
                                             "store_page_url",    "remote_config_url",   "simulated_ads"};

enum class Presence { REQUIRED, OPTIONAL };

// A settings file is a few hundred bytes.
constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

// Applies one file over what the earlier ones left in load.settings. Failures end up as problems
// and do not stop the later layers.
void ApplyFile(const std::filesystem::path& path, Presence presence, SettingsLoad& load) {
    engine::SmallFile file = engine::ReadSmallFile(path, MAX_SETTINGS_BYTES);
    if (file.status == engine::SmallFile::Status::MISSING) {
        // Only absence is forgiven for an optional file; one that exists but cannot be read is
        // reported either way.
        if (presence == Presence::REQUIRED)
            load.problems.push_back("settings: " + path.string() + ": no such file; it is ignored");
        return;
    }
    if (!file.ok()) {
        load.problems.push_back("settings: " + path.string() + ": cannot be read (" + file.error + "); it is ignored");
        return;
    }
    // A file counts as read once its text proves to be a JSON object, even if some of its settings
    // were rejected.
    if (ApplySettingsText(file.text, path.string(), load.settings, load.problems)) load.filesRead.push_back(path);
}

}  // namespace

bool ApplySettingsText(std::string_view text, const std::string& source, Settings& settings,
                       std::vector<std::string>& problems) {
    Applier apply(source, problems);
    // Checked before the parser builds anything from the text. Comments are ignored here because
    // the parse below accepts them too.
    if (auto deep = engine::JsonNestingProblem(text, engine::MAX_DATA_DEPTH, /*ignoreComments=*/true)) {
        apply.Problem("malformed JSON, " + *deep + "; the whole file is ignored");
        return false;
    }
    json document;
    try {
        document = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& error) {
        apply.Problem("malformed JSON, " + DescribeParseError(error) + "; the whole file is ignored");
        return false;
    } catch (const json::exception&) {
        apply.Problem("malformed JSON, a number is out of range; the whole file is ignored");
        return false;
    }
    if (!document.is_object()) {
        apply.Problem(std::string("is not a JSON object (it is ") + document.type_name() + "); the whole file is ignored");
        return false;
    }
    using namespace setting_form;
    apply.Text(document, "ad_app_key", settings.adAppKey, IsAdAppKey, "8 hexadecimal digits", Shown::SECRET);
    apply.Text(document, "attribution_dev_key", settings.attributionKey, IsAttributionKey, "22 letters and digits",
               Shown::SECRET);
    apply.Text(document, "package_id", settings.packageId, IsPackageId, "a package identifier like com.example.game",
               Shown::PLAIN);
    apply.Text(document, "store_page_url", settings.storePageUrl, IsStorePageUrl, "an https address", Shown::PLAIN);
    apply.Text(document, "remote_config_url", settings.remoteConfigUrl, IsRemoteConfigUrl,
               "empty or an https, http or file address", Shown::PLAIN);
    apply.SimulatedAds(document, settings.simulatedAds);
    // Only the name is quoted, not the value: a misspelt key name may well hold a real key.
    for (const auto& [key, value] : document.items())
        if (std::find(KNOWN_KEYS.begin(), KNOWN_KEYS.end(), key) == KNOWN_KEYS.end())
            apply.Problem("unknown setting " + Shorten(key) + " is ignored");
    return true;
}

SettingsLoad LoadSettings(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                          const std::optional<std::filesystem::path>& commandLineFile) {
    SettingsLoad load;
    ApplyFile(assetsDir / SETTINGS_FILE_NAME, Presence::REQUIRED, load);
    // An empty folder is skipped, because joining it with the file name would give a relative path
    // and read settings.json from the working directory.
    if (!dataDir.empty()) ApplyFile(dataDir / SETTINGS_FILE_NAME, Presence::OPTIONAL, load);
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv(SETTINGS_ENV); env && *env) ApplyFile(env, Presence::REQUIRED, load);
    if (commandLineFile && !commandLineFile->empty()) ApplyFile(*commandLineFile, Presence::REQUIRED, load);
    for (const auto& problem : load.problems) engine::Log::Warn("{}", problem);
    engine::Log::Debug("settings: {}", DescribeSettings(load.settings));
    return load;
}

std::string MaskSecret(std::string_view secret) {
    if (secret.empty()) return "(empty)";
    // Keys under 8 characters are starred out entirely, as two characters would give away too much
    // of them. "abcdefgh" becomes "******gh (8 characters)", "abcdefg" becomes "******* (7
    // characters)".
    const std::size_t shown = secret.size() >= 8 ? 2 : 0;
    return std::string(secret.size() - shown, '*') + std::string(secret.substr(secret.size() - shown)) + " (" +
           std::to_string(secret.size()) + " characters)";
}

std::string DescribeSettings(const Settings& settings) {
    auto orNone = [](const std::string& text) { return text.empty() ? std::string("(none)") : text; };
    std::ostringstream line;
    // Emptiness is tested before masking so that an unset key reads "(none)" like the other
    // fields, not MaskSecret's "(empty)".
    line << "ad app key " << (settings.adAppKey.empty() ? "(none)" : MaskSecret(settings.adAppKey))
         << ", attribution key "
         << (settings.attributionKey.empty() ? "(none)" : MaskSecret(settings.attributionKey)) << ", package "
         << orNone(settings.packageId) << ", store page " << orNone(settings.storePageUrl)
         << ", remote configuration " << orNone(settings.remoteConfigUrl) << ", simulated ads "
         << (settings.simulatedAds.fill ? "fill" : "no fill") << " after " << settings.simulatedAds.loadSeconds
         << " s";
    return line.str();
}

}  // namespace platform
