#pragma once
// Shows reminders that fall due while the game runs as a toast at the top of the window, the
// way a phone shows a notification banner over the running app; the game's own notices (its
// progress cannot be saved) go the same way.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine

namespace platform {

class PersistentNotificationScheduler;

class ReminderToasts final : public engine::Component {
public:
    std::shared_ptr<PersistentNotificationScheduler> scheduler;
    float checkEverySeconds = 1;
    float showSeconds = 4;

    // Builds the toast overlay (a canvas of its own above the game) as a surviving root object.
    static ReminderToasts* Create(std::shared_ptr<PersistentNotificationScheduler> scheduler);

    // Shows a toast now, in place of any shown.
    void Show(const std::string& title, const std::string& text);

protected:
    void Update() override;

private:
    void WakeForNextReminder() const;
    float sinceCheck_ = 0;
    float shownFor_ = -1;
    engine::Ref<engine::SceneObject> panel_;
    engine::Ref<engine::Text> title_, text_;
    engine::Ref<engine::CanvasGroup> group_;
};

}  // namespace platform
