#pragma once
// The loading overlay that covers a stage change. It shows exactly as laid out, with no
// opening animation.
#include <functional>

#include "engine/routine/routine.h"
#include "game/ui/popup.h"

namespace tessaro {

class DialogLoad : public Popup {
public:
    // Game time between showing the overlay and running the callback.
    static constexpr float CALLBACK_DELAY = 0.02f;

    // Brings the overlay to the front and shows it; callback (may be empty) runs 0.02 s of game
    // time later unless the overlay is hidden first.
    void Show(std::function<void()> callback);

private:
    // The overlay opens only through Show(callback); reached through a Popup, the plain opening
    // shows the overlay the same way, with no callback.
    void Show() override { Show(nullptr); }

    engine::Routine RunAfterDelay(std::function<void()> callback);
};

}  // namespace tessaro
