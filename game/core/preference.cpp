/*
 * Loads the player's record from the preference store on first use and writes it back when it
 * changes. _savedRecord and _savedText mirror what the store is known to hold, and comparing
 * against them decides whether a write is needed. SaveChanges is the cheap per-frame check with a
 * minimum interval, while SaveData writes unconditionally. Both end in Write, which updates the
 * mirrors only on success.
 */
#include "game/core/preference.h"

#include <algorithm>

#include "engine/runtime/engine.h"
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
        // Must be set before SaveData, which does nothing while the record is not loaded.
        _isLoad = true;
        SaveData();
        return;
    }
    const std::string text = engine::PlayerPrefs::GetString(DATA);
    // Starts from the defaults, so an element missing from the text leaves its field at the
    // default.
    tessaro::DataGame loaded;
    DataGameReadReport report = DataGameXml::Read(text, loaded);
    // Repaired fields join the unreadable ones, so a text that needed only range repairs is also
    // kept by KeepUnreadableText.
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
    // The store still holds the original text, while _savedRecord is the mended record.
    // SaveChanges thus sees no difference, and the mended form is not written until something
    // changes or SaveData runs.
    _savedText = text;
    _savedRecord = DataGame;
    _isLoad = true;
}

// The player's text must survive the next save, which replaces DATA with the mended record.
// An earlier kept text is never replaced: a different one goes under the next free key.
void Preference::KeepUnreadableText(const std::string& text) {
    std::string key = UNREADABLE_KEY;
    for (int n = 2; engine::PlayerPrefs::HasKey(key); ++n) {
        // The same bad text may be loaded on several starts before it is overwritten, and it is
        // kept just once. Different texts go under UNREADABLE_KEY, then the same key with ".2",
        // ".3" and so on.
        if (engine::PlayerPrefs::GetString(key) == text) return;
        key = std::string(UNREADABLE_KEY) + "." + std::to_string(n);
    }
    engine::PlayerPrefs::SetString(key, text);
    engine::Log::Warn("saved record: the stored text is kept unchanged under '{}'", key);
}

void Preference::SaveData() {
    if (!_isLoad) return;
    // exchange empties the pending value, so it is applied once; max keeps a higher level, so a
    // pending 5 leaves 7 at 7.
    if (_winAwaitingPanel) DataGame.UnlockLevel = std::max(DataGame.UnlockLevel, *std::exchange(_winAwaitingPanel, {}));
    Write(DataGameXml::Write(DataGame));
}

void Preference::SaveChanges() {
    // After a failed write the attempt is repeated even if the record has since gone back to equal
    // _savedRecord; SaveChangesNow then clears the flag.
    if (!_isLoad || (DataGame == _savedRecord && !_saveFailing)) return;
    if (engine::Time::unscaledTime() - _lastSaveTime < MIN_SECONDS_BETWEEN_SAVES) return WakeWhenDue();
    SaveChangesNow();
}

// A window at rest draws no frame: without this the change would wait for the next input.
void Preference::WakeWhenDue() const {
    if (!engine::Engine::HasCurrent()) return;
    // If the last attempt was 0.4 seconds ago, this is the interval less 0.4; the max below keeps
    // an overdue save from giving a negative wait.
    const double left = _lastSaveTime + MIN_SECONDS_BETWEEN_SAVES - engine::Time::unscaledTime();
    engine::Engine::Current().WakeWithin(std::max(0.0, left));
}

void Preference::SaveChangesNow() {
    if (!_isLoad) return;
    std::string text = DataGameXml::Write(DataGame);
    if (text == _savedText) {
        _savedRecord = DataGame;
        _saveFailing = false;  // what the store holds already
        return;
    }
    Write(std::move(text));
}

void Preference::Write(std::string text) {
    engine::PlayerPrefs::SetString(DATA, text);
    // Stamped for failed attempts too, so retries are spaced by the same interval instead of
    // running every frame.
    _lastSaveTime = engine::Time::unscaledTime();
    if (!engine::PlayerPrefs::LastWriteSucceeded()) {
        // The store still holds _savedText: the record stays changed and goes again.
        if (!_saveFailing) _saveFailureNotice = true;
        _saveFailing = true;
        WakeWhenDue();
        return;
    }
    _saveFailing = false;
    // Moved only here, after the store has been given the text and the write is known to have
    // succeeded.
    _savedText = std::move(text);
    _savedRecord = DataGame;
}

}  // namespace tessaro
