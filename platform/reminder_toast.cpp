/*
 * Builds a hidden toast panel on its own canvas and shows reminders in it when they fall due. Each
 * update advances the fade of a toast being shown, asks the engine to wake in time for the next
 * reminder, and at most once per check interval takes the due entries from the scheduler. Show can
 * also be called directly and restarts the display with new text. The fade, the hiding and Show
 * share one clock, shownFor_, where a negative value means no toast is up.
 */
#include "platform/reminder_toast.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "platform/notification_store.h"

namespace platform {
namespace {

constexpr int kToastSortingOrder = 1100;  // above the ad overlay too

engine::SceneObject* Node(const char* name, engine::SceneObject* parent, engine::Vector2 amin, engine::Vector2 amax,
                          engine::Vector2 pos, engine::Vector2 size) {
    return engine::RectTransform::CreateNode(name, parent, amin, amax, pos, size);
}

}  // namespace

ReminderToasts* ReminderToasts::Create(std::shared_ptr<PersistentNotificationScheduler> scheduler) {
    auto* root = engine::SceneObject::Create("Reminders");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kToastSortingOrder);
    root->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    auto* self = root->AddComponent<ReminderToasts>();
    self->scheduler = std::move(scheduler);

    auto* panel = Node("Toast", root, {0.5f, 1}, {0.5f, 1}, {0, -150}, {980, 190});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0xffffff, 0.97f));
    self->group_ = panel->AddComponent<engine::CanvasGroup>();
    self->group_->SetBlocksRaycasts(false);  // a toast never takes the player's taps
    auto* title = Node("Title", panel, {0, 1}, {1, 1}, {0, -50}, {-60, 70})->AddComponent<engine::Text>();
    title->SetFontSize(46);
    title->SetColor(engine::Color::Hex(0x1d2b53));
    title->SetAlignment(engine::TextAnchor::MiddleLeft);
    auto* text = Node("Text", panel, {0, 0}, {1, 0}, {0, 60}, {-60, 90})->AddComponent<engine::Text>();
    text->SetFontSize(34);
    text->SetColor(engine::Color::Hex(0x4a5578));
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    self->title_ = title;
    self->text_ = text;
    self->panel_ = panel;
    // Only the panel is hidden; the component sits on the root, apart from what it switches on and
    // off.
    panel->SetActive(false);
    return self;
}

// A window at rest sleeps through the checks until the check after the next reminder's time.
void ReminderToasts::WakeForNextReminder() const {
    if (!scheduler || !engine::Engine::HasCurrent()) return;
    const auto now = scheduler->Now();
    std::optional<std::chrono::system_clock::time_point> next;
    // The earliest time is searched for across the whole list, so the order of the pending entries
    // does not matter.
    for (const auto& entry : scheduler->Pending())
        if (!next || entry.notification.FireTime < *next) next = entry.notification.FireTime;
    if (!next) return;
    const double until = std::chrono::duration<double>(*next - now).count();
    // Waking before the next check is due would achieve nothing, so the later of the two times
    // counts. With a 1 s interval, 0.4 s since the last check and a reminder due in 0.2 s, the
    // wait is 0.6 s. Zero is the floor for an overdue reminder whose check is due as well.
    const double wait = std::max(0.0, std::max(until, double(checkEverySeconds - sinceCheck_)));
    engine::Engine::Current().WakeWithin(wait);
}

void ReminderToasts::Update() {
    // Unscaled time keeps the toast and the checks running at real speed whatever the game's time
    // scale is.
    const float dt = engine::Time::unscaledDeltaTime();
    if (shownFor_ >= 0 && panel_) {
        shownFor_ += dt;
        // Fade in over 0.25 s, out over the last 0.5 s.
        float a = std::min({1.0f, shownFor_ / 0.25f, (showSeconds - shownFor_) / 0.5f});
        // With showSeconds at 4, the alpha is 0.4 at 0.1 s and again at 3.8 s. A frame that lands
        // past the end makes the fade-out term negative, hence the floor of zero.
        group_->SetAlpha(std::max(0.0f, a));
        if (shownFor_ >= showSeconds) {
            panel_->SetActive(false);
            shownFor_ = -1;
        }
    }
    sinceCheck_ += dt;
    // Must come before the early return below, so that a wake-up is requested on frames that make
    // no check too.
    WakeForNextReminder();
    if (sinceCheck_ < checkEverySeconds || !scheduler) return;
    sinceCheck_ = 0;
    auto due = scheduler->TakeDue(scheduler->Now());
    // There is one panel, so when several reminders fall due together the last in the list is
    // displayed.
    if (!due.empty()) Show(due.back().notification.Title, due.back().notification.Text);
}

void ReminderToasts::Show(const std::string& title, const std::string& text) {
    if (!panel_) return;
    title_->SetText(title);
    text_->SetText(text);
    panel_->SetActive(true);
    // Starts the fade from nothing; a toast that replaces another would otherwise begin at the
    // alpha the old one had reached.
    group_->SetAlpha(0);
    shownFor_ = 0;
}

}  // namespace platform
