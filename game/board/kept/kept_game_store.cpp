#include "game/board/kept/kept_game_store.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/time.h"
#include "game/board/kept/kept_game_text.h"
#include "game/core/preference.h"

namespace tessaro {

std::optional<KeptGame> KeptGameStore::Take() {
    if (!engine::PlayerPrefs::HasKey(KEY)) return std::nullopt;
    _takenText = engine::PlayerPrefs::GetString(KEY);
    _storedText = _takenText;
    std::string problem;
    auto game = ReadKeptGame(_takenText, problem);
    if (!game) {
        SetAside(problem);
        return std::nullopt;
    }
    return game;
}

void KeptGameStore::SetAside(const std::string& reason) {
    engine::Log::Warn("kept game: {}; a new game starts (the kept text is under '{}')", reason, SET_ASIDE_KEY);
    engine::PlayerPrefs::SetString(SET_ASIDE_KEY, _takenText);
}

double KeptGameStore::Keep(const KeptGame& game, bool now) {
    if (!_kept || !(*_kept == game)) {
        _kept = game;
        _pending = true;
    }
    if (!_pending) return 0;
    const double since = engine::Time::unscaledTime() - _lastWrite;
    if (now || since >= MIN_SECONDS_BETWEEN_WRITES) {
        Write();
        return 0;
    }
    return MIN_SECONDS_BETWEEN_WRITES - since;
}

void KeptGameStore::Flush() {
    if (_pending) Write();
}

void KeptGameStore::Write() {
    _pending = false;
    if (!_kept) return;
    // The record first: a kept game is never further on than the record (a level won, a level
    // chosen, a booster spent).
    Preference::Instance().SaveChangesNow();
    std::string text = WriteKeptGame(*_kept);
    if (text == _storedText) return;
    engine::PlayerPrefs::SetString(KEY, text);
    _storedText = std::move(text);
    _lastWrite = engine::Time::unscaledTime();
}

}  // namespace tessaro
