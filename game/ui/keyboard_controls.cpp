/*
 * Turns key presses into clicks on the play screen's own buttons. The listener lives from OnEnable
 * to OnDisable and hands each key to OnKey, which works down through the layers: Escape and Return
 * look at the top dialog first, Return then at the win and lose panels, and the remaining keys act
 * only when none of these is showing. With UiPlay unset, every key is ignored.
 */
#include "game/ui/keyboard_controls.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/events.h"
#include "game/core/game_controller.h"
#include "game/ui/dialog_free_gift.h"
#include "game/ui/dialog_load.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/lose.h"
#include "game/ui/tile_cursor.h"
#include "game/ui/ui_play.h"
#include "game/ui/win.h"

namespace tessaro {

void KeyboardControls::OnEnable() {
    // The callback holds a Ref instead of a bare this, so a key arriving after the component is
    // gone finds it empty.
    _listener = engine::Engine::Current().keyboard().onKey.AddListener(
        [self = engine::Ref<KeyboardControls>(this)](const engine::KeyPress& key) {
            if (self) self->OnKey(key);
        });
}

void KeyboardControls::OnDisable() {
    // At shutdown the engine may go first, and its keyboard with it; there is then nothing to
    // remove the listener from.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().keyboard().onKey.RemoveListener(_listener);
    _listener = 0;
}

Popup* KeyboardControls::TopDialog() {
    auto* manager = GameController::DialogManager;
    if (!manager) return nullptr;
    Popup* top = nullptr;
    for (const auto& dialog : manager->ListDialogs) {
        Popup* d = dialog.get();
        if (!d || !d->object()->activeInHierarchy() || dynamic_cast<DialogLoad*>(d)) continue;
        // Later siblings are drawn over earlier ones, so the highest index is on top: 2, 5 and 3
        // give 5. The comparison relies on the dialogs sharing one parent.
        if (!top || d->object()->GetSiblingIndex() > top->object()->GetSiblingIndex()) top = d;
    }
    return top;
}

// Returns true only if the click was delivered; a null, hidden or disabled button is left alone.
bool KeyboardControls::Press(engine::Button* button) {
    if (!button || !button->object()->activeInHierarchy() || !button->IsInteractable()) return false;
    engine::PointerEventData e;
    button->OnPointerClick(e);
    return true;
}

bool KeyboardControls::PlayScreenOnTop() const {
    if (TopDialog() || !UiPlay) return false;
    const auto shown = [](const auto& panel) { return panel && panel->object()->activeInHierarchy(); };
    return !shown(UiPlay->Win) && !shown(UiPlay->Lose);
}

void KeyboardControls::OnKey(const engine::KeyPress& key) {
    if (!UiPlay) return;
    if (key.Is("Escape")) {
        if (Popup* top = TopDialog())
            top->Hide();
        else
            Press(UiPlay->ButtonPause.get());
        return;
    }
    if (key.Is("Return") || key.Is("Keypad Enter")) {
        // An open dialog uses up Return even when it has no button for it, so a panel underneath
        // is not pressed by accident.
        if (Popup* top = TopDialog()) {
            if (auto* gift = dynamic_cast<DialogFreeGift*>(top)) Press(gift->ButtonWatch.get());
            return;
        }
        if (UiPlay->Win && UiPlay->Win->object()->activeInHierarchy())
            Press(UiPlay->Win->ButtonNext.get());
        else if (UiPlay->Lose && UiPlay->Lose->object()->activeInHierarchy())
            Press(UiPlay->Lose->ButtonReplay.get());
        return;
    }
    // Stops the remaining keys from changing the board behind a dialog or an end panel.
    if (!PlayScreenOnTop()) return;
    if (key.Is("Ctrl+Z") || key.Is("U"))
        Press(UiPlay->ButtonRedo.get());
    else if (key.Is("H"))
        Press(UiPlay->ButtonHelp.get());
    else if (key.Is("R"))
        Press(UiPlay->ButtonRefresh.get());
    else if (!TileCursor)
        return;
    else if (key.Is("Left"))
        TileCursor->Move(-1, 0);
    else if (key.Is("Right"))
        TileCursor->Move(1, 0);
    else if (key.Is("Up"))
        TileCursor->Move(0, 1);
    else if (key.Is("Down"))
        TileCursor->Move(0, -1);
    else if (key.Is("Space"))
        TileCursor->Pick();
}

}  // namespace tessaro
