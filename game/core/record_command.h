#pragma once
// The automation driver's view of the saved player record: `record` answers
// {"ok":true,"record":{...}} with the live record, fields named as in the stored form.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class DriverCommands;
}

namespace tessaro {

class DataGame;

// The record as JSON: every field under its own name, GameConfig nested, Themes an array.
nlohmann::json DataGameJson(const DataGame& record);

void AddRecordCommand(engine::DriverCommands& commands);

}  // namespace tessaro
