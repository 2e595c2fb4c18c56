/*
 * Keeps the scheduled reminders in memory and mirrors them to notifications.json, so that they
 * outlast a restart. The constructor loads the file through ReadSchedule, which drops damaged
 * reminders one by one and keeps the rest. Scheduling, cancelling and taking due reminders each
 * change entries_ and then write the whole file again through Save. A reminder that was shown
 * stays in the list, marked as such, until everything is cancelled.
 */
#include "platform/notification_store.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/runtime/service_log.h"
#include "engine/core/log.h"
#include "engine/core/nesting.h"
#include "engine/core/small_file.h"
#include "engine/prefs/atomic_file.h"

namespace platform {
namespace {

using Clock = std::chrono::system_clock;
using nlohmann::json;

// A schedule of a few reminders is well under a kilobyte.
constexpr std::size_t MAX_SCHEDULE_BYTES = 256 * 1024;

// The file's unit for fire times. The fraction is dropped, so 12.9 seconds after 1970 is stored as
// 12.
constexpr long long ToSeconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The furthest fire time the clock can hold; beyond it the conversion would overflow.
constexpr long long MAX_FIRE_SECONDS = ToSeconds(LATEST_FIRE_TIME);

// Reads the schedule field by field: a field of the wrong type or out of range is reported with
// its name and leaves out its reminder (or, for nextId, takes a safe value), never the launch.
class ScheduleReader {
public:
    explicit ScheduleReader(std::string file) : file_(std::move(file)) {}

    void Problem(const std::string& field, const json& value, const std::string& outcome) {
        engine::Log::Warn("{}: {} is {}, {}", file_, field, value.dump(-1, ' ', false, json::error_handler_t::replace),
                          outcome);
    }

    // Gives the number only if it is an integer from min to max; 3.0 is a floating-point value to
    // the parser and is refused. max must not be negative, as it is compared unsigned below.
    std::optional<long long> WholeNumber(const json& value, long long min, long long max) {
        // Tested first because is_number_integer is true for unsigned values too:
        // 18446744073709551615 read as a signed number would turn into -1.
        if (value.is_number_unsigned()) {
            auto n = value.get<std::uint64_t>();
            if (n <= std::uint64_t(max) && (long long)n >= min) return (long long)n;
            return std::nullopt;
        }
        if (value.is_number_integer()) {
            auto n = value.get<std::int64_t>();
            if (n >= min && n <= max) return n;
        }
        return std::nullopt;
    }

    // False only for a field that is present but wrong, which is reported here. Each check writes
    // to out only when it accepts the value, so a refused one leaves the default in place.
    template <class T, class Check>
    bool Field(const json& entry, const std::string& where, const char* key, const char* expected, T& out,
               Check check) {
        auto it = entry.find(key);
        if (it == entry.end()) return true;  // an absent field keeps its default
        if (!check(*it, out)) {
            Problem(where + "." + key, *it, std::string("not ") + expected + "; that reminder is left out");
            return false;
        }
        return true;
    }

    // Builds one reminder, or nothing if any field is refused. The index only serves the messages,
    // as in "notifications[2].fireTime".
    std::optional<PersistentNotificationScheduler::Entry> Entry(const json& e, std::size_t index) {
        const std::string where = "notifications[" + std::to_string(index) + "]";
        if (!e.is_object()) {
            Problem(where, e, "not an object; it is left out");
            return std::nullopt;
        }
        auto text = [](const json& v, std::string& out) {
            if (!v.is_string()) return false;
            out = v.get<std::string>();
            return true;
        };
        PersistentNotificationScheduler::Entry entry;
        // Defaults for absent fields: a reminder without a fireTime gets 1970 and so counts as
        // long due.
        long long id = 0, fire = 0;
        // Each later check runs only while ok holds, so a reminder with several bad fields is
        // reported once, for the first of them.
        bool ok = Field(e, where, "id", "a whole number from 0", id, [&](const json& v, long long& out) {
            auto n = WholeNumber(v, 0, std::numeric_limits<int>::max());
            if (n) out = *n;
            return n.has_value();
        });
        ok = ok && Field(e, where, "title", "a text", entry.notification.Title, text);
        ok = ok && Field(e, where, "text", "a text", entry.notification.Text, text);
        ok = ok && Field(e, where, "fireTime", "a whole number of seconds within the clock's range", fire, [&](const json& v, long long& out) {
            auto n = WholeNumber(v, 0, MAX_FIRE_SECONDS);
            if (n) out = *n;
            return n.has_value();
        });
        ok = ok && Field(e, where, "channel", "a text", entry.ChannelId, text);
        ok = ok && Field(e, where, "shown", "true or false", entry.Shown, [](const json& v, bool& out) {
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
        });
        if (!ok) return std::nullopt;
        entry.Id = int(id);
        // The range check above must come first: the clock counts in finer ticks than seconds, and
        // a larger number would overflow here.
        entry.notification.FireTime = Clock::time_point(std::chrono::seconds(fire));
        return entry;
    }

private:
    std::string file_;
};

}  // namespace

// writeFailure_ is built from file_, so the class must declare file_ first: members are
// initialised in the order of declaration, not of this list.
PersistentNotificationScheduler::PersistentNotificationScheduler(std::filesystem::path dataDir)
    : file_(std::move(dataDir) / "notifications.json"), writeFailure_(file_) {
    Load();
}

void PersistentNotificationScheduler::Load() {
    engine::SmallFile file = engine::ReadSmallFile(file_, MAX_SCHEDULE_BYTES);
    // No file is a normal start and is not logged. Here and on a read error, entries_ and nextId_
    // keep their initial values.
    if (file.status == engine::SmallFile::Status::MISSING) return;
    if (!file.ok()) {
        engine::Log::Warn("{} cannot be read ({}); starting with no reminders", file_.string(), file.error);
        return;
    }
    Schedule schedule = ReadSchedule(file.text, file_.string());
    entries_ = std::move(schedule.entries);
    nextId_ = schedule.nextId;
}

// Works on text alone and touches no scheduler state. Trouble with the document as a whole yields
// an empty schedule, while a bad nextId or reminder costs only itself.
PersistentNotificationScheduler::Schedule PersistentNotificationScheduler::ReadSchedule(std::string_view text,
                                                                                        const std::string& source) {
    Schedule schedule;
    // Looked for in the raw text, before parsing builds any nested values.
    if (auto deep = engine::JsonNestingProblem(text)) {
        engine::Log::Warn("{} is {}; starting with no reminders", source, *deep);
        return schedule;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    auto doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warn("{} is not readable; starting with no reminders", source);
        return schedule;
    }
    ScheduleReader reader(source);
    if (auto it = doc.find("nextId"); it != doc.end()) {
        if (auto n = reader.WholeNumber(*it, 1, std::numeric_limits<int>::max()))
            schedule.nextId = int(*n);
        else
            reader.Problem("nextId", *it, "not a whole number from 1; numbering goes on after the reminders kept");
    }
    if (auto it = doc.find("notifications"); it != doc.end()) {
        if (!it->is_array()) {
            reader.Problem("notifications", *it, "not a list; starting with no reminders");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i)
                if (auto entry = reader.Entry((*it)[i], i)) schedule.entries.push_back(std::move(*entry));
        }
    }
    // Identifiers stay unique whatever nextId said.
    for (const auto& e : schedule.entries)
        if (e.Id >= schedule.nextId) schedule.nextId = e.Id < std::numeric_limits<int>::max() ? e.Id + 1 : e.Id;
    // With kept ids 2 and 7, a stored nextId of 3 has become 8 by now, while 10 would have stayed
    // 10.
    return schedule;
}

// Writes the full state, reminders already shown included, so that a restart does not show them
// again. A failed write is handed to writeFailure_ and the change stays in memory; callers are not
// told.
void PersistentNotificationScheduler::Save() {
    json list = json::array();
    for (auto& e : entries_)
        list.push_back({{"id", e.Id},
                        {"title", e.notification.Title},
                        {"text", e.notification.Text},
                        {"fireTime", ToSeconds(e.notification.FireTime)},
                        {"channel", e.ChannelId},
                        {"shown", e.Shown}});
    // Titles and texts come from callers: without the replace handler, a byte that is not valid
    // UTF-8 would make dump throw.
    const std::string text =
        json{{"nextId", nextId_}, {"notifications", list}}.dump(2, ' ', false, json::error_handler_t::replace);
    std::string error;
    if (!engine::WriteFileAtomically(file_, text, error)) writeFailure_.Failed(error);
}

// Registering an Id again replaces the earlier channel. Channels are not written to the file, so a
// new run starts without those of the last one.
void PersistentNotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.Id == channel.Id; });
    channels_.push_back(channel);
    engine::ServiceLog::Record("notifications", "register_channel",
                               {{"id", channel.Id}, {"channelName", channel.Name}, {"importance", int(channel.importance)}});
}

void PersistentNotificationScheduler::CancelAllNotifications() {
    // nextId_ is left alone, so reminders scheduled afterwards do not reuse the cancelled ids.
    entries_.clear();
    Save();
    engine::ServiceLog::Record("notifications", "cancel_all");
}

int PersistentNotificationScheduler::SendNotification(const Notification& n, const std::string& channelId) {
    // The counter moves on before Save, so the file already holds the id that follows this one.
    Entry e{nextId_++, n, channelId, false};
    entries_.push_back(e);
    Save();
    engine::ServiceLog::Record("notifications", "schedule",
                               {{"id", e.Id}, {"title", n.Title}, {"text", n.Text}, {"fireTime", ToSeconds(n.FireTime)},
                                {"channel", channelId}});
    return e.Id;
}

// Returns copies of the reminders not yet shown, overdue ones included, and marks nothing; TakeDue
// is what uses them up.
std::vector<PersistentNotificationScheduler::Entry> PersistentNotificationScheduler::Pending() const {
    std::vector<Entry> out;
    for (auto& e : entries_)
        if (!e.Shown) out.push_back(e);
    return out;
}

// Hands out each due reminder once. One whose fire time equals now is due, and several that fell
// due since the last call come back together, in the order they were scheduled.
std::vector<PersistentNotificationScheduler::Entry> PersistentNotificationScheduler::TakeDue(Clock::time_point now) {
    std::vector<Entry> due;
    for (auto& e : entries_)
        if (!e.Shown && e.notification.FireTime <= now) {
            // Marked before copying, so the returned entry also reads as shown.
            e.Shown = true;
            due.push_back(e);
        }
    // Saved only when something was due, so frequent calls do not rewrite the file each time; the
    // marks are written before the caller gets the list.
    if (!due.empty()) {
        Save();
        for (auto& e : due) engine::ServiceLog::Record("notifications", "shown", {{"id", e.Id}, {"title", e.notification.Title}});
    }
    return due;
}

}  // namespace platform
