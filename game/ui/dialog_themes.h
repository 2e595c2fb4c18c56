#pragma once
// The theme dialog: one entry per tile theme. The player picks an owned theme and the board and
// background switch to it at once; themes 3, 4 and 5 become owned through progress, checked
// each time the dialog opens.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/ui/popup.h"
#include "game/ui/theme_item.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class DataGame;

class DialogThemes : public Popup {
public:
    engine::Ref<engine::Button> ButtonClose;
    // Entry i stands for theme i.
    std::vector<engine::Ref<ThemeItem>> ThemeItems;

    static constexpr std::int32_t THEME_COUNT = 6;

    // A theme granted once UnlockLevel has reached a level (0-based).
    struct ThemeGrant {
        std::int32_t unlockLevel;
        std::int32_t theme;
    };
    static constexpr std::array<ThemeGrant, 3> THEME_GRANTS{{{19, 3}, {39, 4}, {59, 5}}};

    void Show() override;
    void Refesh();
    // The tap on entry id: an owned theme becomes the current one; a locked one is ignored.
    void ChooseTheme(std::int32_t id);

    // Grants the themes the player's progress has earned. Flags are only ever set. A record
    // with fewer than six flags is first completed with the flags of a new record.
    static void GrantThemesByProgress(DataGame& data);

    // Its fields and their nodes below its own node (Popup's are Popup::Fields(); the entries are built by hand).
    static const fields::FieldTable<DialogThemes>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
};

}  // namespace tessaro
