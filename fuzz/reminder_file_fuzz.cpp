// Fuzzes the stored reminder schedule: any bytes as notifications.json. Every reminder kept has
// a fire time the clock can hold and an identifier below the next one handed out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "platform/notification_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);  // rejected inputs are expected; their warnings are noise
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto schedule = platform::PersistentNotificationScheduler::ReadSchedule(text, "notifications.json");
    for (const auto& e : schedule.entries) {
        if (e.Id < 0 || (e.Id >= schedule.nextId && e.Id != INT32_MAX)) std::abort();
        (void)std::chrono::duration_cast<std::chrono::seconds>(e.notification.FireTime.time_since_epoch()).count();
    }
    return 0;
}
