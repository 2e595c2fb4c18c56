/*
 * Forwards each call to the preference store of the engine that is current at that moment and
 * keeps nothing itself, so a change of engine takes effect on the next call.
 */
#include "engine/runtime/engine.h"
#include "engine/prefs/prefs.h"

namespace engine::PlayerPrefs {

bool HasKey(const std::string& key) { return Engine::Current().prefs().HasKey(key); }
std::string GetString(const std::string& key, const std::string& fallback) {
    return Engine::Current().prefs().GetString(key, fallback);
}
void SetString(const std::string& key, const std::string& value) { Engine::Current().prefs().SetString(key, value); }
void DeleteKey(const std::string& key) { Engine::Current().prefs().DeleteKey(key); }
bool LastWriteSucceeded() { return Engine::Current().prefs().lastWriteSucceeded(); }

}  // namespace engine::PlayerPrefs
