#pragma once
// The platform's local-notification scheduler.
#include <chrono>
#include <string>

namespace platform {

// The fire times a schedule holds, in whole seconds from 1970 to one second before the clock's
// own end (in 2262): a time outside is clamped into them, never overflowed.
inline constexpr std::chrono::system_clock::time_point EARLIEST_FIRE_TIME{};
inline constexpr std::chrono::system_clock::time_point LATEST_FIRE_TIME{
    std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max()) -
    std::chrono::seconds(1)};

// `span` after `now` in whole seconds (as a schedule keeps them), clamped into the fire times.
inline std::chrono::system_clock::time_point FireTimeAfter(std::chrono::system_clock::time_point now,
                                                           std::chrono::seconds span) {
    using std::chrono::seconds;
    // In seconds nothing overflows: the clock's whole range is a thousand-millionth of theirs.
    const seconds at = std::chrono::duration_cast<seconds>(now.time_since_epoch());
    const seconds latest = std::chrono::duration_cast<seconds>(LATEST_FIRE_TIME.time_since_epoch());
    if (span >= latest - at) return LATEST_FIRE_TIME;
    if (span <= -at) return EARLIEST_FIRE_TIME;
    return std::chrono::system_clock::time_point(at + span);
}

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
