/*
 * Books reminders for a player who leaves: each pause of the app clears the scheduler and sends it
 * three messages, one, two and seven days ahead. BehaviourStart clears what is pending and
 * registers the channel whose id every later send names. Without a scheduler, nothing is
 * registered, cancelled or sent.
 */
#include "game/services/notification_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"

namespace tessaro {
namespace {
constexpr std::chrono::hours kDay{24};
}

void NotificationController::BehaviourStart() {
    CancelAllNotification();
    m_Channel.Id = NOTIFICATION_CHANNEL_ID;
    m_Channel.Name = "Brisko Notification Channel";
    m_Channel.importance = platform::Importance::High;
    m_Channel.Description = "Generic Notification Channel";
    if (_scheduler) _scheduler->RegisterChannel(m_Channel);
}

std::string NotificationController::RandomMessage() const { return notiMsg[engine::Random::Range(0, 5)]; }

void NotificationController::RegisterNotification() {
    // Cancelling first keeps repeated pauses from piling up reminders: after a second pause there
    // are still three, counted from that pause.
    CancelAllNotification();
    ScheduleNotification("Hey You,", RandomMessage(), kDay * 1);
    ScheduleNotification("Hey You,", RandomMessage(), kDay * 2);
    ScheduleNotification("We miss you", RandomMessage(), kDay * 7);
}

void NotificationController::CancelAllNotification() {
    if (_scheduler) _scheduler->CancelAllNotifications();
}

void NotificationController::ScheduleNotification(const std::string& title, const std::string& message,
                                                  std::chrono::seconds span) {
    ScheduleNotificationAndroid(title, message, span);
}

void NotificationController::ScheduleNotificationAndroid(const std::string& title, const std::string& message,
                                                         std::chrono::seconds span) {
    if (!_scheduler) return;
    // The span is added to the scheduler's own Now(), not to a clock read here; kDay * 2 arrives
    // as 172800 seconds.
    platform::Notification n{title, message, platform::FireTimeAfter(_scheduler->Now(), span)};
    _scheduler->SendNotification(n, NOTIFICATION_CHANNEL_ID);
}

void NotificationController::OnApplicationPause(bool paused) {
    if (paused) RegisterNotification();
}

void NotificationController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["NOTIFICATION_CHANNEL_ID"] = NOTIFICATION_CHANNEL_ID;
    out["notiMsg"] = notiMsg;
}

}  // namespace tessaro
