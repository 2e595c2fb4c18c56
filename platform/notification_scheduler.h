#pragma once
// The platform's local-notification scheduler.
#include <chrono>
#include <string>

namespace platform {

enum class Importance { None, Low, Default, High };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    Importance importance = Importance::Default;
};

struct Notification {
    std::string Title;
    std::string Text;
    std::chrono::system_clock::time_point FireTime;
};

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void CancelAllNotifications() = 0;
    // Returns the scheduler's identifier of the notification.
    virtual int SendNotification(const Notification& n, const std::string& channelId) = 0;
    // The local date and time now (a test double may move it).
    virtual std::chrono::system_clock::time_point Now() const { return std::chrono::system_clock::now(); }
};

}  // namespace platform
