/*
 * Connects the pause dialog's buttons to their actions and keeps its on/off marks in step with the
 * settings. Start binds the buttons; a tap then closes the dialog, leads to another one, opens the
 * store page, restarts the board or flips a flag in Preference's DataGame. The marks are drawn
 * from that shared record, on Show and after a toggle, so the dialog holds no copy of the
 * settings. Other controllers are reached through GameController's slots, and a step whose slot is
 * empty is skipped.
 */
#include "game/ui/dialog_pause.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/board/play_controller.h"
#include "game/core/game_controller.h"
#include "game/core/describe_fields.h"
#include "game/core/field_table.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/services/ads_controller.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/dialog_themes.h"
#include "platform/open_address.h"

namespace tessaro {

namespace {

// An unset button is passed over, so a layout may leave one out. Each call adds a listener, so
// binding the same button twice would run its action twice per tap, and two runs of a toggle
// cancel out.
void Bind(const engine::Ref<engine::Button>& button, std::function<void()> tap) {
    if (button) button->onClick.AddListener(std::move(tap));
}

// Sets the two marks to opposite states. Either may be missing without affecting the other.
void ShowPair(const engine::Ref<engine::SceneObject>& on, const engine::Ref<engine::SceneObject>& off, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

}  // namespace

void DialogPause::Start() {
    Bind(ButtonPause, [this] { Hide(); });
    Bind(ButtonResume, [this] { OpenLevels(); });
    Bind(ButtonTheme, [this] { OpenThemes(); });
    Bind(ButtonRate, [this] { Rate(); });
    Bind(ButtonReplay, [this] { Replay(); });
    Bind(ButtonSound, [this] { ToggleSound(); });
    Bind(ButtonVibrate, [this] { ToggleVibrate(); });
    Bind(ButtonMusic, [this] { ToggleMusic(); });
}

// The marks are redrawn at each opening because the flags may have changed elsewhere while the
// dialog was closed.
void DialogPause::Show() {
    Popup::Show();
    ShowSoundMarks();
    ShowVibrateMarks();
    ShowMusicMarks();
}

// The pause dialog closes first and stays closed even if the level list cannot be created. The
// list is made on the first request, so that tap also pays for building it.
void DialogPause::OpenLevels() {
    Hide();
    if (GameController::DialogManager)
        if (auto* levels = GameController::DialogManager->DialogLevels()) levels->Show();
}

void DialogPause::OpenThemes() {
    Hide();
    if (GameController::DialogManager)
        if (auto* themes = GameController::DialogManager->DialogThemes()) themes->Show();
}

void DialogPause::Rate() {
    tessaro::GameController* root = GameController();
    if (!root) return;
    // The address is asked for at the tap, not kept from Start. If it cannot be opened, the player
    // sees no message and the dialog stays open.
    const std::string address = root->LinkGame();
    // Only https addresses are ever opened, and never through a shell.
    if (!platform::OpenAddress(address)) engine::Log::Warn("store page address not opened: '{}'", address);
}

void DialogPause::Replay() {
    Hide();
    // The ad is requested before the board restarts, the other way round from a tap in the level
    // list. The two steps are independent: with no ads controller the board still restarts.
    if (GameController::AdsController) GameController::AdsController->ShowInterstitial();
    if (GameController::ScreenManager)
        if (PlayController* board = GameController::ScreenManager->PlayController.get()) board->StartGame();
}

void DialogPause::ToggleSound() {
    // A reference, not a copy, so the flip lands in the record that the marks are then drawn from.
    DataGame& data = Preference::Instance().DataGame;
    data.IsSound = !data.IsSound;
    ShowSoundMarks();
}

void DialogPause::ToggleVibrate() {
    DataGame& data = Preference::Instance().DataGame;
    data.IsVibrate = !data.IsVibrate;
    ShowVibrateMarks();
    ShowMusicMarks();
}

// The music plays while both this switch and Sound are on (the music service reads both).
void DialogPause::ToggleMusic() {
    DataGame& data = Preference::Instance().DataGame;
    data.IsMusic = !data.IsMusic;
    ShowMusicMarks();
}

void DialogPause::ShowSoundMarks() { ShowPair(GoSoundOn, GoSoundOff, Preference::Instance().DataGame.IsSound); }

void DialogPause::ShowVibrateMarks() { ShowPair(GoVibOn, GoVibOff, Preference::Instance().DataGame.IsVibrate); }

// Reads IsMusic alone and ignores IsSound, so switching sound off leaves this pair as it was.
void DialogPause::ShowMusicMarks() { ShowPair(GoMusicOn, GoMusicOff, Preference::Instance().DataGame.IsMusic); }

const fields::FieldTable<DialogPause>& DialogPause::Fields() {
    // The paths follow the dialog's layout, with each on/off pair below its own button. Renaming
    // or moving a node there needs the same change here.
    static const auto table = fields::FieldTable<DialogPause>()
        .Widget("ButtonReplay", &DialogPause::ButtonReplay, "Group/ButtonReplay")
        .Widget("ButtonResume", &DialogPause::ButtonResume, "Group/ButtonResume")
        .Widget("ButtonRate", &DialogPause::ButtonRate, "Group/ButtonRate")
        .Widget("ButtonSound", &DialogPause::ButtonSound, "Group/ButtonSound")
        .Widget("ButtonVibrate", &DialogPause::ButtonVibrate, "Group/ButtonVibrate")
        .Widget("ButtonMusic", &DialogPause::ButtonMusic, "Group/ButtonMusic")
        .Node("GoSoundOn", &DialogPause::GoSoundOn, "Group/ButtonSound/GoSoundOn")
        .Node("GoSoundOff", &DialogPause::GoSoundOff, "Group/ButtonSound/GoSoundOff")
        .Node("GoVibOn", &DialogPause::GoVibOn, "Group/ButtonVibrate/GoVibOn")
        .Node("GoVibOff", &DialogPause::GoVibOff, "Group/ButtonVibrate/GoVibOff")
        .Node("GoMusicOn", &DialogPause::GoMusicOn, "Group/ButtonMusic/GoMusicOn")
        .Node("GoMusicOff", &DialogPause::GoMusicOff, "Group/ButtonMusic/GoMusicOff")
        .Widget("ButtonPause", &DialogPause::ButtonPause, "Group/ButtonPause")
        .Widget("ButtonTheme", &DialogPause::ButtonTheme, "Group/ButtonTheme");
    return table;
}

void DialogPause::Describe(nlohmann::json& out) const {
    Popup::Describe(out);
    Fields().Describe(*this, out);
}

}  // namespace tessaro
