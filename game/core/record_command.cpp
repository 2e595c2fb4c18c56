#include "game/core/record_command.h"

#include <nlohmann/json.hpp>

#include "engine/driver/driver_commands.h"
#include "game/core/data_game.h"
#include "game/core/data_game_fields.h"
#include "game/core/preference.h"

namespace tessaro {

namespace {

// The fields as JSON, under the names they are stored with.
class JsonFields {
public:
    explicit JsonFields(nlohmann::json& out) : out_(out) {}
    void Bool(const char* name, bool field) { out_[name] = field; }
    template <class T, class Range>
    void Int(const char* name, T field, const Range&) { out_[name] = field; }
    template <class T, class Range>
    void Float(const char* name, T field, const Range&) { out_[name] = field; }
    void Flags(const char* name, const std::vector<bool>& field) {
        nlohmann::json flags = nlohmann::json::array();
        for (bool flag : field) flags.push_back(flag);
        out_[name] = std::move(flags);
    }
    template <class Visit>
    void Group(const char* name, Visit&& visit) {
        JsonFields nested(out_[name] = nlohmann::json::object());
        visit(nested);
    }

private:
    nlohmann::json& out_;
};

}  // namespace

nlohmann::json DataGameJson(const DataGame& record) {
    nlohmann::json out = nlohmann::json::object();
    JsonFields fields(out);
    VisitRecordFields(record, fields);
    return out;
}

void AddRecordCommand(engine::DriverCommands& commands) {
    commands.Add("record", "record", [](engine::DriverContext&, const engine::DriverArgs& args) {
        if (!args.words.empty()) return engine::DriverFail("usage: record");
        // The live record, as every part of the game sees it (not the stored copy, which lags
        // until the next pause, resume or quit).
        return engine::DriverOk({{"record", DataGameJson(Preference::Instance().DataGame)}});
    });
}

}  // namespace tessaro
