/*
 * Offers a rewarded video and, from its reward callback, adds GIFT_AMOUNT to each of the three
 * booster stocks. The gift is written to the player's record, not to the dialog, so it does not
 * depend on the dialog still existing.
 */
#include "game/ui/dialog_free_gift.h"

#include <nlohmann/json.hpp>

#include "game/core/data_game.h"
#include "game/core/game_controller.h"
#include "game/core/describe_fields.h"
#include "game/core/field_table.h"
#include "game/core/preference.h"
#include "game/services/ads_controller.h"

namespace tessaro {

void DialogFreeGift::Start() {
    if (ButtonClose) ButtonClose->onClick.AddListener([this] { Hide(); });
    if (ButtonWatch) ButtonWatch->onClick.AddListener([this] { Watch(); });
}

void DialogFreeGift::Watch() {
    // Without an ads controller the tap does nothing and the dialog stays open.
    AdsController* ads = GameController::AdsController;
    if (!ads) return;
    // The callback can run after the dialog is destroyed, so it holds a checked reference in place
    // of a bare this.
    engine::Ref<DialogFreeGift> self(this);
    ads->ShowRewarded([self] {
        // The video has been watched: the player gets the gift even if the dialog were gone.
        if (self) self->Hide();
        GrantGift(Preference::Instance().DataGame);
    });
}

void DialogFreeGift::GrantGift(DataGame& data) {
    // Adds to what is left: stocks of 0, 1 and 5 become 2, 3 and 7.
    data.NumHelp += GIFT_AMOUNT;
    data.NumRefresh += GIFT_AMOUNT;
    data.NumUndo += GIFT_AMOUNT;
}

const fields::FieldTable<DialogFreeGift>& DialogFreeGift::Fields() {
    static const auto table = fields::FieldTable<DialogFreeGift>()
        .Widget("ButtonWatch", &DialogFreeGift::ButtonWatch, "Group/ButtonWatch")
        .Widget("ButtonClose", &DialogFreeGift::ButtonClose, "Group/ButtonClose");
    return table;
}

void DialogFreeGift::Describe(nlohmann::json& out) const {
    Popup::Describe(out);
    Fields().Describe(*this, out);
}

}  // namespace tessaro
