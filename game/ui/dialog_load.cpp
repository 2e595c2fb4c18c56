/*
 * Brings the dialog in front of its siblings, activates it and runs the callback, if set, after
 * CALLBACK_DELAY seconds.
 */
#include "game/ui/dialog_load.h"

namespace tessaro {

void DialogLoad::Show(std::function<void()> callback) {
    object()->SetAsLastSibling();
    object()->SetActive(true);
    StartCoroutine(RunAfterDelay(std::move(callback)));
}

// The callback is taken by value so that the coroutine owns it while waiting.
engine::Routine DialogLoad::RunAfterDelay(std::function<void()> callback) {
    co_await engine::Seconds{CALLBACK_DELAY};
    if (callback) callback();
}

}  // namespace tessaro
