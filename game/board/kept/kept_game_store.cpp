#include "game/board/kept/kept_game_store.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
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

void KeptGameStore::Keep(const KeptGame& game, bool now) {
    if (!_kept || !(*_kept == game)) {
        _kept = game;
        _pending = true;
    }
    if (!_pending) return;
    const double since = engine::Time::unscaledTime() - _lastWrite;
    if (now || since >= MIN_SECONDS_BETWEEN_WRITES) return Write();
    // A window at rest draws no frame: without this the change would wait for the next input.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().WakeWithin(MIN_SECONDS_BETWEEN_WRITES - since);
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
    _lastWrite = engine::Time::unscaledTime();
    if (!engine::PlayerPrefs::LastWriteSucceeded()) {
        // The store still holds _storedText: the game stays changed and goes again.
        _pending = true;
        if (engine::Engine::HasCurrent()) engine::Engine::Current().WakeWithin(MIN_SECONDS_BETWEEN_WRITES);
        return;
    }
    _storedText = std::move(text);
}

}  // namespace tessaro
