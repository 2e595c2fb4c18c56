/*
 * Collects service events as JSON objects in one process-wide queue, which Record fills and Drain
 * moves out and empties.
 */
#include "engine/runtime/service_log.h"

#include <deque>

#include "engine/runtime/engine.h"

namespace engine::ServiceLog {
namespace {

std::deque<nlohmann::json>& Entries() {
    static std::deque<nlohmann::json> entries;
    return entries;
}

}  // namespace

void Record(const std::string& service, const std::string& name, const nlohmann::json& fields) {
    nlohmann::json entry = {{"service", service}, {"name", name}};
    // A field named "service" or "name" replaces the value set above; anything but an object adds
    // nothing.
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) entry[key] = value;
    // Written last, so it wins over a field named "time".
    if (Engine::HasCurrent()) entry["time"] = Engine::Current().time().unscaledTime;
    auto& entries = Entries();
    entries.push_back(std::move(entry));
    while (entries.size() > kCapacity) entries.pop_front();
}

std::vector<nlohmann::json> Drain() {
    auto& entries = Entries();
    std::vector<nlohmann::json> out(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    entries.clear();
    return out;
}

}  // namespace engine::ServiceLog
