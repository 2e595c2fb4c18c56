/*
 * Polls Preference each frame and shows a pending save-failure notice as a toast.
 */
#include "game/ui/save_failure_toast.h"

#include "game/core/preference.h"

namespace tessaro {

void SaveFailureToast::Update() {
    // Testing toasts first leaves the notice untaken while nothing can show it.
    if (toasts && Preference::Instance().TakeSaveFailureNotice()) toasts->Show(TITLE, TEXT);
}

}  // namespace tessaro
