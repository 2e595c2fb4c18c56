#include "game/core/preference.h"

#include "engine/runtime/time.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/core/data_game_ranges.h"
#include "game/core/data_game_xml.h"

namespace tessaro {

std::unique_ptr<Preference> Preference::instance;

Preference& Preference::Instance() {
    if (!instance) {
        instance = std::make_unique<Preference>();
        instance->LoadData();
    }
    return *instance;
}

void Preference::ResetForTests() { instance.reset(); }

void Preference::LoadData() {
    if (!engine::PlayerPrefs::HasKey(DATA)) {
        _isLoad = true;
        SaveData();
        return;
    }
    const std::string text = engine::PlayerPrefs::GetString(DATA);
    tessaro::DataGame loaded;
    DataGameReadReport report = DataGameXml::Read(text, loaded);
    for (auto& repaired : RepairOutOfRange(loaded)) report.unreadableFields.push_back(std::move(repaired));
    if (!report.Clean()) {
        if (!report.documentRead) {
            engine::Log::Warn("saved record: {}; starting from the default record", report.documentProblem);
        } else if (!report.documentProblem.empty()) {
            engine::Log::Warn("saved record: {}; its fields are read", report.documentProblem);
        }
        if (report.documentRead && !report.unreadableFields.empty()) {
            std::string fields;
            for (const auto& name : report.unreadableFields) fields += (fields.empty() ? "" : ", ") + name;
            engine::Log::Warn("saved record: bad value of {}; unreadable ones keep their defaults", fields);
        }
        KeepUnreadableText(text);
    }
    DataGame = std::move(loaded);
    _savedText = text;
    _savedRecord = DataGame;
    _isLoad = true;
}

// The player's text must survive the next save, which replaces DATA with the mended record.
// An earlier kept text is never replaced: a different one goes under the next free key.
void Preference::KeepUnreadableText(const std::string& text) {
    std::string key = UNREADABLE_KEY;
    for (int n = 2; engine::PlayerPrefs::HasKey(key); ++n) {
        if (engine::PlayerPrefs::GetString(key) == text) return;
        key = std::string(UNREADABLE_KEY) + "." + std::to_string(n);
    }
    engine::PlayerPrefs::SetString(key, text);
    engine::Log::Warn("saved record: the stored text is kept unchanged under '{}'", key);
}

void Preference::SaveData() {
    if (!_isLoad) return;
    Write(DataGameXml::Write(DataGame));
}

void Preference::SaveChanges() {
    if (!_isLoad || DataGame == _savedRecord) return;
    if (engine::Time::unscaledTime() - _lastSaveTime < MIN_SECONDS_BETWEEN_SAVES) return;
    SaveChangesNow();
}

void Preference::SaveChangesNow() {
    if (!_isLoad) return;
    std::string text = DataGameXml::Write(DataGame);
    _savedRecord = DataGame;
    if (text != _savedText) Write(std::move(text));
}

void Preference::Write(std::string text) {
    engine::PlayerPrefs::SetString(DATA, text);
    _savedText = std::move(text);
    _savedRecord = DataGame;
    _lastSaveTime = engine::Time::unscaledTime();
}

}  // namespace tessaro
