#pragma once
// The pause and settings dialog of the play screen: sound, music and vibration switches, replay, the
// level list, the theme dialog and the store page for rating. Opening it changes neither the
// game's state nor its time.
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/ui/popup.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class DialogPause : public Popup {
public:
    engine::Ref<engine::Button> ButtonReplay;   // restarts the current level
    engine::Ref<engine::Button> ButtonResume;   // opens the level list
    engine::Ref<engine::Button> ButtonRate;     // opens the store page
    engine::Ref<engine::Button> ButtonSound;    // switches sound effects
    engine::Ref<engine::Button> ButtonVibrate;  // switches vibration
    engine::Ref<engine::Button> ButtonMusic;    // switches the background music
    engine::Ref<engine::SceneObject> GoSoundOn;
    engine::Ref<engine::SceneObject> GoSoundOff;
    engine::Ref<engine::SceneObject> GoVibOn;
    engine::Ref<engine::SceneObject> GoVibOff;
    engine::Ref<engine::SceneObject> GoMusicOn;
    engine::Ref<engine::SceneObject> GoMusicOff;
    engine::Ref<engine::Button> ButtonPause;  // closes the dialog
    engine::Ref<engine::Button> ButtonTheme;  // opens the theme dialog

    void Show() override;

    // The taps, as bound when the dialog starts.
    void OpenLevels();
    void OpenThemes();
    void Rate();
    void Replay();
    void ToggleSound();
    void ToggleVibrate();
    void ToggleMusic();

    // Its fields and their nodes below its own node (Popup's are Popup::Fields()).
    static const fields::FieldTable<DialogPause>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    void ShowSoundMarks();
    void ShowVibrateMarks();
    void ShowMusicMarks();
};

}  // namespace tessaro
