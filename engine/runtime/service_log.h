#pragma once
// The device-service event log: every service the game talks to (sounds, haptics, analytics, ads,
// notifications, opened addresses) appends what it did, so tests and the automation driver can see
// what a player would have seen or heard. Bounded: the oldest entries go first.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::ServiceLog {

// Appends {"service":service,"name":name, ...fields, "time": unscaled seconds}.
// `fields` must be a JSON object (or null for none).
void Record(const std::string& service, const std::string& name, const nlohmann::json& fields = nullptr);
// Every entry since the last drain, oldest first; the log is empty afterwards.
std::vector<nlohmann::json> Drain();
// Entries are dropped oldest first beyond this many.
inline constexpr std::size_t kCapacity = 4096;

}  // namespace engine::ServiceLog
