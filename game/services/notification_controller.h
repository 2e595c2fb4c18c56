/*
 * Start leads to BehaviourStart, while pausing and quitting both lead to RegisterNotification, so
 * the two ways of leaving schedule the same set. All platform calls go through the scheduler given
 * to SetScheduler.
 */
#pragma once
// Local reminders that bring lapsed players back: every departure (pause, quit) replaces the
// pending ones with a series due 1, 2 and 7 days later; every launch cancels them all.
#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "platform/notification_scheduler.h"

namespace tessaro {

class NotificationController : public engine::Component {
public:
    // Used both to register the channel and to send on it; the two must match, as Android drops
    // notifications sent to an unknown channel.
    static inline const std::string NOTIFICATION_CHANNEL_ID = "tile_notification_channel";

    // Call this before Start, because the channel is registered there and only if a scheduler is
    // present.
    void SetScheduler(std::shared_ptr<platform::NotificationScheduler> s) { _scheduler = std::move(s); }

    void BehaviourStart();
    std::string RandomMessage() const;
    void RegisterNotification();
    void CancelAllNotification();
    void ScheduleNotification(const std::string& title, const std::string& message, std::chrono::seconds span);
    void ScheduleNotificationAndroid(const std::string& title, const std::string& message, std::chrono::seconds span);
    void ScheduleNotificationIOS(const std::string&, const std::string&, std::chrono::seconds) {}
    static void RequestAuthNoti() {}

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override { BehaviourStart(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { RegisterNotification(); }

private:
    // RandomMessage picks from these by index, with the count written out there as a number.
    std::array<std::string, 5> notiMsg = {
        "Have a nice day! Come and play Tessaro now!!",
        "More difficult levels for you to challenge. Try it now!!",
        "Long time no challenge will make your skills worse. Come and train yourself now!",
        "Don't forget to take a break after working! Relax now by Tessaro!",
        "More levels for you to challenge! Are you still the winner?",
    };
    // Filled in by BehaviourStart before it is registered.
    platform::NotificationChannel m_Channel;
    std::shared_ptr<platform::NotificationScheduler> _scheduler;
};

}  // namespace tessaro
