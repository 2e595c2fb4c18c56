/*
 * Compares the player's two switches with _playing each frame and calls the audio controller only
 * when they disagree, so a change of the switches leads to one start or one stop, not one per
 * frame.
 */
#include "game/services/background_music.h"

#include <nlohmann/json.hpp>

#include "engine/resources/later_files.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/services/audio_controller.h"

namespace tessaro {

void BackgroundMusic::Update() {
    auto* audio = GameController::AudioController;
    // Returning before _playing changes leaves the start or stop to a later frame that has an
    // audio controller.
    if (!audio) return;
    const DataGame& record = Preference::Instance().DataGame;
    const bool wanted = record.IsMusic && record.IsSound;
    // Music the browser has not fetched yet starts when it is here.
    if (wanted && !_playing && !engine::LaterFiles::Arriving(MusicPath, {".ogg", ".wav"})) {
        audio->PlayLoop(MusicPath);
        _playing = true;
    } else if (!wanted && _playing) {
        audio->StopBackgroundMusic(MusicPath);
        _playing = false;
    }
}

void BackgroundMusic::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["MusicPath"] = MusicPath;
    out["playing"] = _playing;
}

}  // namespace tessaro
