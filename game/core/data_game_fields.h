#pragma once
// The record's fields, named once, in the order of the stored form: the XML reader and writer,
// the range repair and the driver's `record` output all walk this table. A visitor is given
//
//   v.Bool(name, field)               a switch
//   v.Int(name, field, range)         a whole number and the range the repair keeps it in
//   v.Float(name, field, range)       the same for a number of seconds
//   v.Flags(name, field)              a list of switches (the themes owned)
//   v.Group(name, visit)              an element of its own (GameConfig): visit(nested) walks
//                                     its fields with the visitor the group makes for them
//
// with `field` const when the record is.
#include <cstdint>
#include <limits>

#include "game/core/data_game.h"

namespace tessaro {

template <class T>
struct FieldRange {
    T min, max;
    T fallback;  // what an out-of-range value is repaired to
    // NaN is in no range.
    bool Holds(T value) const { return value >= min && value <= max; }
};

template <class Record, class Visitor>
void VisitRecordFields(Record& record, Visitor& v) {
    constexpr FieldRange<std::int32_t> count{0, std::numeric_limits<std::int32_t>::max(), 0};
    v.Bool("IsMusic", record.IsMusic);
    v.Bool("IsSound", record.IsSound);
    v.Bool("IsVibrate", record.IsVibrate);
    v.Int("CurrentLevel", record.CurrentLevel, count);
    v.Int("UnlockLevel", record.UnlockLevel, count);
    v.Int("NumUndo", record.NumUndo, count);
    v.Int("NumHelp", record.NumHelp, count);
    v.Int("NumRefresh", record.NumRefresh, count);
    v.Int("NumRevive", record.NumRevive, count);
    v.Bool("NoAds", record.NoAds);
    v.Bool("TutDone", record.TutDone);
    v.Group("GameConfig", [&](auto& config) {
        // A negative or undefined cool-down would show an interstitial at every break, one of
        // more than an hour (as a remote value once saved) none ever again.
        config.Float("TimeCanWatchAds", record.GameConfig.TimeCanWatchAds,
                     FieldRange<float>{0, GameConfig::MAX_TIME_CAN_WATCH_ADS, GameConfig().TimeCanWatchAds});
    });
    v.Flags("Themes", record.Themes);
    v.Int("CurrentTheme", record.CurrentTheme, FieldRange<std::int32_t>{0, std::int32_t(DataGame().Themes.size()) - 1, 0});
}

}  // namespace tessaro
