#include "platform/notification_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/service_log.h"
#include "engine/core/log.h"

namespace platform {
namespace {

using Clock = std::chrono::system_clock;

long long ToSeconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
Clock::time_point FromSeconds(long long s) { return Clock::time_point(std::chrono::seconds(s)); }

void WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    auto tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Log::Warn("cannot write {}", tmp.string());
        return;
    }
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
        engine::Log::Warn("cannot write {}", file.string());
        std::filesystem::remove(tmp);
        return;
    }
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

PersistentNotificationScheduler::PersistentNotificationScheduler(std::filesystem::path dataDir)
    : file_(std::move(dataDir) / "notifications.json") {
    Load();
}

void PersistentNotificationScheduler::Load() {
    std::ifstream in(file_);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warn("{} is not readable; starting with no reminders", file_.string());
        return;
    }
    nextId_ = doc.value("nextId", 1);
    for (auto& e : doc.value("notifications", nlohmann::json::array())) {
        if (!e.is_object()) continue;
        Entry entry;
        entry.Id = e.value("id", 0);
        entry.notification.Title = e.value("title", "");
        entry.notification.Text = e.value("text", "");
        entry.notification.FireTime = FromSeconds(e.value("fireTime", 0LL));
        entry.ChannelId = e.value("channel", "");
        entry.Shown = e.value("shown", false);
        entries_.push_back(entry);
    }
}

void PersistentNotificationScheduler::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (auto& e : entries_)
        list.push_back({{"id", e.Id},
                        {"title", e.notification.Title},
                        {"text", e.notification.Text},
                        {"fireTime", ToSeconds(e.notification.FireTime)},
                        {"channel", e.ChannelId},
                        {"shown", e.Shown}});
    WriteAtomically(file_, nlohmann::json{{"nextId", nextId_}, {"notifications", list}}.dump(2));
}

void PersistentNotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.Id == channel.Id; });
    channels_.push_back(channel);
    engine::ServiceLog::Record("notifications", "register_channel",
                               {{"id", channel.Id}, {"channelName", channel.Name}, {"importance", int(channel.importance)}});
}

void PersistentNotificationScheduler::CancelAllNotifications() {
    entries_.clear();
    Save();
    engine::ServiceLog::Record("notifications", "cancel_all");
}

int PersistentNotificationScheduler::SendNotification(const Notification& n, const std::string& channelId) {
    Entry e{nextId_++, n, channelId, false};
    entries_.push_back(e);
    Save();
    engine::ServiceLog::Record("notifications", "schedule",
                               {{"id", e.Id}, {"title", n.Title}, {"text", n.Text}, {"fireTime", ToSeconds(n.FireTime)},
                                {"channel", channelId}});
    return e.Id;
}

std::vector<PersistentNotificationScheduler::Entry> PersistentNotificationScheduler::Pending() const {
    std::vector<Entry> out;
    for (auto& e : entries_)
        if (!e.Shown) out.push_back(e);
    return out;
}

std::vector<PersistentNotificationScheduler::Entry> PersistentNotificationScheduler::TakeDue(Clock::time_point now) {
    std::vector<Entry> due;
    for (auto& e : entries_)
        if (!e.Shown && e.notification.FireTime <= now) {
            e.Shown = true;
            due.push_back(e);
        }
    if (!due.empty()) {
        Save();
        for (auto& e : due) engine::ServiceLog::Record("notifications", "shown", {{"id", e.Id}, {"title", e.notification.Title}});
    }
    return due;
}

}  // namespace platform
