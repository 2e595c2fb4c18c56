/*
 * Walks the record's field table with a visitor that tests each number against the range listed
 * beside it and overwrites a misfit with that range's fallback. Booleans and flag lists pass
 * through untouched because they have no range. Nested groups get their own visitor with a longer
 * name prefix, but all of them append to the one list that is returned.
 */
#include "game/core/data_game_ranges.h"

#include <string>

#include "game/core/data_game_fields.h"
#include "game/core/data_game_xml.h"

namespace tessaro {
namespace {

// Puts each number outside its range back to the range's fallback, and says so.
class Repairs {
public:
    explicit Repairs(std::vector<std::string>& list, std::string prefix = "") : list_(list), prefix_(std::move(prefix)) {}

    void Bool(const char*, bool&) {}
    void Flags(const char*, std::vector<bool>&) {}
    void Int(const char* name, std::int32_t& field, const FieldRange<std::int32_t>& range) {
        Repair(name, field, range, [](std::int32_t v) { return std::to_string(v); });
    }
    void Float(const char* name, float& field, const FieldRange<float>& range) {
        Repair(name, field, range, DataGameXml::FormatFloat);
    }
    template <class Visit>
    void Group(const char* name, Visit&& visit) {
        // Sharing list_ keeps the entries in table order; a field TimeCanWatchAds in the group
        // GameConfig is named GameConfig.TimeCanWatchAds.
        Repairs nested(list_, prefix_ + name + ".");
        visit(nested);
    }

private:
    template <class T, class Show>
    void Repair(const char* name, T& field, const FieldRange<T>& range, Show show) {
        if (range.Holds(field)) return;
        // Built before the assignment below, because the entry quotes the bad value.
        list_.push_back(prefix_ + name + " (" + show(field) + " is out of range; now " + show(range.fallback) + ")");
        field = range.fallback;
    }

    std::vector<std::string>& list_;
    std::string prefix_;
};

}  // namespace

std::vector<std::string> RepairOutOfRange(DataGame& record) {
    std::vector<std::string> list;
    Repairs repairs(list);
    VisitRecordFields(record, repairs);
    return list;
}

}  // namespace tessaro
