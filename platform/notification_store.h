#pragma once
// The desktop local-notification scheduler: the schedule is kept in notifications.json in the
// player's data folder (written atomically), so reminders survive the game's exit; reminders
// that fall due while the game runs are handed to the game to show. A field of the wrong type
// in the stored schedule leaves out its reminder with a warning naming it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/write_failure.h"
#include "platform/notification_scheduler.h"

namespace platform {

class PersistentNotificationScheduler final : public NotificationScheduler {
public:
    explicit PersistentNotificationScheduler(std::filesystem::path dataDir);

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllNotifications() override;
    int SendNotification(const Notification& n, const std::string& channelId) override;

    struct Entry {
        int Id = 0;
        Notification notification;
        std::string ChannelId;
        bool Shown = false;
    };
    std::vector<Entry> Pending() const;

    // The stored schedule's text read field by field; `source` names it in warnings.
    struct Schedule {
        std::vector<Entry> entries;
        int nextId = 1;
    };
    static Schedule ReadSchedule(std::string_view text, const std::string& source);
    // Marks every pending reminder due by `now` as shown and returns them.
    std::vector<Entry> TakeDue(std::chrono::system_clock::time_point now);
    const std::vector<NotificationChannel>& channels() const { return channels_; }

private:
    void Load();
    void Save();
    std::filesystem::path file_;
    engine::WriteFailureNotice writeFailure_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace platform
