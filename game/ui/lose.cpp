/*
 * Opens and closes the lose panel and routes its two buttons. Show decides which parts are visible
 * and then lets the column close the gaps. Both buttons hide the panel and hand over to
 * PlayController, Replay straight away and Revive only once the rewarded video pays out.
 */
#include "game/ui/lose.h"

#include <nlohmann/json.hpp>

#include "engine/resources/picture_requests.h"
#include "game/board/play_controller.h"
#include "game/core/field_table.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/services/ads_controller.h"
#include "game/ui/win_lose_opening.h"

namespace tessaro {

void Lose::Awake() {
    if (BackgroundBlur) _blurColor = BackgroundBlur->color();
}

void Lose::Start() {
    engine::Ref<Lose> self(this);
    if (ButtonReplay) ButtonReplay->onClick.AddListener([self] { if (self) self->OnReplay(); });
    if (ButtonRevive) ButtonRevive->onClick.AddListener([self] { if (self) self->OnRevive(); });
}

void Lose::Show(bool /*isRevive*/) {
    // The saved NumRevive decides: 0, 1 and 2 show the hint, 3 hides it. The Revive button below
    // goes by PlayController's own count instead.
    if (GoTut) GoTut->SetActive(Preference::Instance().DataGame.NumRevive < REVIVES_WITH_HINT);
    object()->SetActive(true);
    OpenResultPanel(BackgroundBlur.get(), _blurColor, Group.get(), OPEN_TIME);
    if (ButtonRevive)
        ButtonRevive->object()->SetActive(PlayController && PlayController->NumRevive < MAX_REVIVES_PER_GAME);
    // Set makes the column read its places afresh, so a second call would take already shifted
    // places for the layout.
    if (!_columnSet) {
        _column.Set(Group.get(), {GoTut.get(), ButtonRevive ? ButtonRevive->object() : nullptr,
                                  ButtonReplay ? ButtonReplay->object() : nullptr});
        _columnSet = true;
    }
    // Has to follow the SetActive calls above, because CloseUp goes by each item's active flag.
    _column.CloseUp();
}

void Lose::Hide() {
    object()->SetActive(false);
    engine::PictureRequests::ReleaseUnused();  // its art (and its effects') goes once nothing draws it
}

void Lose::OnReplay() {
    Hide();
    // StartGame runs as soon as this call returns, and also when there is no ads controller.
    if (auto* ads = GameController::AdsController) ads->ShowInterstitial();
    if (PlayController) PlayController->StartGame();
}

void Lose::OnRevive() {
    auto* ads = GameController::AdsController;
    if (!ads) return;
    // The panel stays open until the reward arrives; the Ref covers a panel destroyed before then.
    ads->ShowRewarded([self = engine::Ref<Lose>(this)] {
        if (self) self->OnReward();
    });
}

void Lose::OnReward() {
    Hide();
    if (PlayController) PlayController->Revive();
}

const fields::FieldTable<Lose>& Lose::Fields() {
    static const auto table = fields::FieldTable<Lose>()
                                  .Node("Group", &Lose::Group, "Group")
                                  .Widget("BackgroundBlur", &Lose::BackgroundBlur, "BackgroundBlur")
                                  .Widget("ButtonReplay", &Lose::ButtonReplay, "Group/ButtonReplay")
                                  .Widget("ButtonRevive", &Lose::ButtonRevive, "Group/ButtonRevive")
                                  .Node("GoTut", &Lose::GoTut, "Group/GoTut");
    return table;
}

void Lose::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    Fields().Describe(*this, out);
    out["shown"] = object() && object()->activeSelf();
    out["reviveOffered"] = ButtonRevive && ButtonRevive->object()->activeSelf();
}

}  // namespace tessaro
