/*
 * Lets the player switch theme and hands out the themes earned by progress. Show first brings the
 * ownership flags in the shared record up to date and then refreshes the entries, so a theme
 * earned since the last opening is available at once. A tap runs ChooseTheme, which either shakes
 * the lock or stores the new id and has the entries and the board refresh. An entry's index, its
 * theme id and its place in DataGame's Themes are the same number.
 */
#include "game/ui/dialog_themes.h"

#include <nlohmann/json.hpp>

#include "engine/resources/picture_requests.h"
#include "game/board/play_controller.h"
#include "game/core/data_game.h"
#include "game/core/describe_fields.h"
#include "game/core/field_table.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/core/theme_art.h"
#include "game/effects/refusal_shake.h"

namespace tessaro {

void DialogThemes::Start() {
    if (ButtonClose) ButtonClose->onClick.AddListener([this] { Hide(); });
    for (std::size_t i = 0; i < ThemeItems.size(); ++i) {
        ThemeItem* item = ThemeItems[i].get();
        if (!item || !item->Button) continue;
        // Captured by value, so each tap keeps its own id. A skipped entry does not shift the ids
        // after it.
        const auto id = static_cast<std::int32_t>(i);
        item->Button->onClick.AddListener([this, id] { ChooseTheme(id); });
    }
}

void DialogThemes::Show() {
    Popup::Show();
    GrantThemesByProgress(Preference::Instance().DataGame);
    Refesh();
}

// The list is completed before the grants write by index: a record with three flags first gains
// entries 3 to 5, so Themes[5] exists. An UnlockLevel of 39 then grants themes 3 and 4 but not 5.
void DialogThemes::GrantThemesByProgress(DataGame& data) {
    const std::vector<bool> fresh = tessaro::DataGame().Themes;
    for (std::size_t i = data.Themes.size(); i < fresh.size(); ++i) data.Themes.push_back(fresh[i]);
    for (const ThemeGrant& grant : THEME_GRANTS)
        if (data.UnlockLevel >= grant.unlockLevel) data.Themes[grant.theme] = true;
}

void DialogThemes::Refesh() {
    for (std::size_t i = 0; i < ThemeItems.size(); ++i)
        if (ThemeItems[i]) ThemeItems[i]->SetInfo(static_cast<std::int32_t>(i));
}

void DialogThemes::ChooseTheme(std::int32_t id) {
    DataGame& data = Preference::Instance().DataGame;
    if (!ThemeItem::IsOwned(data, id)) {
        // Refused: the lock says so.
        if (id >= 0 && std::size_t(id) < ThemeItems.size() && ThemeItems[std::size_t(id)])
            RefusalShake::Play(ThemeItems[std::size_t(id)]->GoLock.get(), true);
        return;
    }
    // Stored before the refreshes below, neither of which is passed the new id. Picking the
    // current theme again runs the same steps.
    data.CurrentTheme = id;
    theme_art::Preload(id);
    engine::PictureRequests::ReleaseUnused();  // the old theme's pictures, once the new one shows
    Refesh();
    if (GameController::ScreenManager)
        if (PlayController* board = GameController::ScreenManager->PlayController.get()) board->RefreshTheme();
}

const fields::FieldTable<DialogThemes>& DialogThemes::Fields() {
    static const auto table = fields::FieldTable<DialogThemes>()
        .Widget("ButtonClose", &DialogThemes::ButtonClose, "Group/ButtonClose");
    return table;
}

void DialogThemes::Describe(nlohmann::json& out) const {
    Popup::Describe(out);
    Fields().Describe(*this, out);
    auto& items = out["ThemeItems"] = nlohmann::json::array();
    for (auto& item : ThemeItems) items.push_back(inspect::Of(item));
}

}  // namespace tessaro
