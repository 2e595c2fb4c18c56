#pragma once
// The desktop keyboard on the Play stage: Escape opens the pause dialog or closes the dialog on
// top; Ctrl+Z or U, H and R use Undo, Help and Refresh; Return presses the main button of what
// is on top (the free gift's Watch, the win panel's Next, the lose panel's Replay); the arrow
// keys and Space move the tile highlight and pick (TileCursor). Each key does what a tap on the
// same button does, and only when that button could be tapped.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/runtime/keyboard.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace tessaro {

class UiPlay;
class TileCursor;
class Popup;

class KeyboardControls : public engine::Component {
public:
    engine::Ref<tessaro::UiPlay> UiPlay;
    engine::Ref<tessaro::TileCursor> TileCursor;

    void OnKey(const engine::KeyPress& key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The dialog drawn on top of the others, if one is open (the loading overlay is not a dialog
    // the player closes).
    static Popup* TopDialog();
    static bool Press(engine::Button* button);
    bool PlayScreenOnTop() const;

    std::uint64_t _listener = 0;
};

}  // namespace tessaro
