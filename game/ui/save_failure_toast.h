#pragma once
// Tells the player, once for each spell of failing saves, that the progress is not on the
// device yet: the record keeps trying every second, and a player who knows can free space.
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "platform/reminder_toast.h"

namespace tessaro {

class SaveFailureToast final : public engine::Component {
public:
    static constexpr const char* TITLE = "Progress not saved";
    static constexpr const char* TEXT = "Is the device full? Tessaro keeps trying.";

    engine::Ref<platform::ReminderToasts> toasts;

protected:
    void Update() override;
};

}  // namespace tessaro
