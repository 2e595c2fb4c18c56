/*
 * Shows the panel for a won level, records what the win unlocks and moves play on. Awake keeps the
 * backdrop colour that Show later hands to the opening, and Start wires the button to OnNext. Show
 * raises UnlockLevel in the shared Preference data and saves it at once, while CurrentLevel moves
 * only in OnNext, which hides the panel, may show an ad and then starts the game.
 */
#include "game/ui/win.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/resources/picture_requests.h"
#include "game/board/play_controller.h"
#include "game/core/field_table.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/levels/level_controller.h"
#include "game/services/ads_controller.h"
#include "game/ui/win_lose_opening.h"

namespace tessaro {

void Win::Awake() {
    if (BackgroundBlur) _blurColor = BackgroundBlur->color();
}

void Win::Start() {
    if (ButtonNext) ButtonNext->onClick.AddListener([self = engine::Ref<Win>(this)] {
        if (self) self->OnNext();
    });
}

int Win::UnlockAfterWin(const tessaro::DataGame& data) {
    // With CurrentLevel and UnlockLevel both 5 the result is 6; replaying level 3 with UnlockLevel
    // 8 leaves 8, so a replay never locks levels again.
    return data.CurrentLevel >= data.UnlockLevel ? std::min(data.CurrentLevel + 1, LevelController::MAX_LEVEL)
                                                 : data.UnlockLevel;
}

void Win::Show() {
    object()->SetActive(true);
    OpenResultPanel(BackgroundBlur.get(), _blurColor, Group.get(), OPEN_TIME);
    auto& preference = Preference::Instance();
    preference.WinPanelShown();
    preference.DataGame.UnlockLevel = UnlockAfterWin(preference.DataGame);
    // A win is never left to the next second: it is what a player would miss most.
    Preference::Instance().SaveChangesNow();
}

void Win::Hide() {
    object()->SetActive(false);
    engine::PictureRequests::ReleaseUnused();  // its art (and its effects') goes once nothing draws it
}

void Win::OnNext() {
    Hide();
    auto& data = Preference::Instance().DataGame;
    // No interstitial after the first two levels.
    if (data.CurrentLevel > 1)
        if (auto* ads = GameController::AdsController) ads->ShowInterstitial();
    // Raised after the ad check, which therefore judges the level just won. At MAX_LEVEL it stays
    // put, so Next starts the last level again.
    data.CurrentLevel = std::min(data.CurrentLevel + 1, LevelController::MAX_LEVEL);
    if (PlayController) PlayController->StartGame();
}

const fields::FieldTable<Win>& Win::Fields() {
    static const auto table = fields::FieldTable<Win>()
                                  .Node("Group", &Win::Group, "Group")
                                  .Widget("BackgroundBlur", &Win::BackgroundBlur, "BackgroundBlur")
                                  .Widget("ButtonNext", &Win::ButtonNext, "Group/ButtonNext");
    return table;
}

void Win::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    out["shown"] = object() && object()->activeSelf();
}

}  // namespace tessaro
