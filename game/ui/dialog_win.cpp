#include "game/ui/dialog_win.h"

#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/core/describe_fields.h"

namespace tessaro {

void DialogWin::Show() {
    Popup::Show();
    if (!Group) return;
    Group->SetLocalScale(engine::Vector3::one());
    Group->SetLocalPosition({0, SLIDE_FROM_Y, 0});
}

// Slides from wherever Show put it; earlier slides are not stopped and the delay is unused.
void DialogWin::TweenGroup(float /*delayTime*/) {
    if (Group) engine::tween::LocalMoveY(Group.get(), 0, SLIDE_TIME);
}

void DialogWin::OnShowComplete() { Popup::OnShowComplete(); }

void DialogWin::Describe(nlohmann::json& out) const {
    Popup::Describe(out);
    out["ButtonNext"] = inspect::Of(ButtonNext);
}

}  // namespace tessaro
