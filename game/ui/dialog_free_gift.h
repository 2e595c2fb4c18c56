#pragma once
// The free gift: a rewarded video buys two more uses of each booster. Opened by the play
// screen's gift button and by a booster tapped with no uses left. There is no limit.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/ui/popup.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class DataGame;

class DialogFreeGift : public Popup {
public:
    engine::Ref<engine::Button> ButtonWatch;
    engine::Ref<engine::Button> ButtonClose;

    static constexpr std::int32_t GIFT_AMOUNT = 2;

    // Asks for a rewarded video; its reward closes the dialog and fills the stocks.
    void Watch();
    // The boosters the gift adds to the record.
    static void GrantGift(DataGame& data);

    // Its fields and their nodes below its own node (Popup's are Popup::Fields()).
    static const fields::FieldTable<DialogFreeGift>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
};

}  // namespace tessaro
