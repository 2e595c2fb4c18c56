/*
 * Brings one theme entry's lock and selection mark into line with the saved record, using the
 * theme id as an index into the ownership flags.
 */
#include "game/ui/theme_item.h"

#include <nlohmann/json.hpp>

#include "game/core/data_game.h"
#include "game/core/describe_fields.h"
#include "game/core/field_table.h"
#include "game/core/preference.h"

namespace tessaro {

// The range is checked before the flag is read. With four flags, ids 0 to 3 can be owned, while -1
// and 4 give false.
bool ThemeItem::IsOwned(const DataGame& data, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < data.Themes.size() && data.Themes[id];
}

void ThemeItem::SetInfo(std::int32_t id) {
    const DataGame& data = Preference::Instance().DataGame;
    // Themes are never taken away, so a lock once hidden stays hidden.
    if (IsOwned(data, id) && GoLock) GoLock->SetActive(false);
    // Set both ways, so after CurrentTheme changes both the old and the new entry need a SetInfo
    // call.
    if (GoSelect) GoSelect->SetActive(id == data.CurrentTheme);
}

const fields::FieldTable<ThemeItem>& ThemeItem::Fields() {
    static const auto table = fields::FieldTable<ThemeItem>()
        .Widget("Button", &ThemeItem::Button, "Button")
        .Node("GoLock", &ThemeItem::GoLock, "Button/GoLock")
        .Node("GoSelect", &ThemeItem::GoSelect, "Button/GoSelect");
    return table;
}

void ThemeItem::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    out["locked"] = GoLock && GoLock->activeSelf();
    out["selected"] = GoSelect && GoSelect->activeSelf();
}

}  // namespace tessaro
