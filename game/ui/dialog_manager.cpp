/*
 * Creates dialogs on demand and keeps them in one list, which the hide-all and counting methods
 * walk. Each property passes its own cache and template path to Fetch, which returns the cached
 * dialog while it lives and otherwise calls createDialog and checks the type. createDialog lists
 * the new dialog before that check, so Discard has to undo a mismatch. A template path must be set
 * before its property can return a dialog.
 */
#include "game/ui/dialog_manager.h"

#include <nlohmann/json.hpp>

#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "game/core/game_controller.h"
#include "game/core/describe_fields.h"
#include "game/core/field_table.h"
#include "game/ui/dialog_load.h"

namespace tessaro {

void DialogManager::Start() {
    // iPad-shaped screens: the dialog canvas follows the screen's height.
    if (GameController::IsIpad() && ScaleRule) ScaleRule->SetMatchWidthOrHeight(1.0f);
}

tessaro::DialogLoad* DialogManager::DialogLoad() { return Fetch(_dialogLoad, LoadTemplate); }
tessaro::DialogPause* DialogManager::DialogPause() { return Fetch(_dialogPause, PauseTemplate); }
tessaro::DialogFreeGift* DialogManager::DialogFreeGift() { return Fetch(_dialogFreeGift, FreeGiftTemplate); }
tessaro::DialogLevels* DialogManager::DialogLevels() { return Fetch(_dialogLevels, LevelsTemplate); }
tessaro::DialogThemes* DialogManager::DialogThemes() { return Fetch(_dialogThemes, ThemesTemplate); }

// The list entry is found by comparing pointers, so it is removed before the object is destroyed.
void DialogManager::Discard(Popup* dialog) {
    std::erase_if(ListDialogs, [dialog](const engine::Ref<Popup>& d) { return d.get() == dialog; });
    engine::Destroy(dialog->object());
}

Popup* DialogManager::createDialog(const std::string& templatePath) {
    if (templatePath.empty() || !engine::Resources::HasTemplate(templatePath)) {
        // insert reports true just for a path not seen before, which keeps repeated requests from
        // filling the log.
        if (_reportedMissing.insert(templatePath).second)
            engine::Log::Error("no dialog template '{}'", templatePath);
        return nullptr;
    }
    engine::SceneObject* copy = engine::Resources::Instantiate(templatePath, nullptr);
    if (!copy) return nullptr;
    // Made inactive before it joins the parent, so a new dialog is not shown there before Show. A
    // missing parent is logged, but the dialog is still listed and returned.
    copy->SetActive(false);
    if (ParentDialog)
        copy->SetParent(ParentDialog.get(), false);
    else
        engine::Log::Error("dialog '{}' has no parent to live under", templatePath);
    auto* popup = copy->GetComponent<Popup>();
    if (!popup) {
        engine::Log::Error("dialog template '{}' has no dialog component", templatePath);
        engine::Destroy(copy);
        return nullptr;
    }
    ListDialogs.emplace_back(popup);
    return popup;
}

void DialogManager::HideAllDialog() {
    // Hide may open or close others; walk a copy.
    auto dialogs = ListDialogs;
    // Both checks are made at each dialog's turn, because an earlier Hide may have closed or
    // destroyed it.
    for (auto& dialog : dialogs)
        if (dialog && dialog->object()->activeSelf()) dialog->Hide();
}

// Goes by each dialog's own active flag, so an inactive parent does not lower the count; the
// loading overlay counts too while it is active.
std::int32_t DialogManager::GetNumberActiveDialog() const {
    std::int32_t active = 0;
    for (auto& dialog : ListDialogs)
        if (dialog && dialog->object()->activeSelf()) ++active;
    return active;
}

DialogManager::~DialogManager() {
    // Cleared only if the slot still points here, so destroying an old manager does not unhook a
    // newer one.
    if (GameController::DialogManager == this) GameController::DialogManager = nullptr;
}

const fields::FieldTable<DialogManager>& DialogManager::Fields() {
    static const auto table = fields::FieldTable<DialogManager>()
        .Node("ParentDialog", &DialogManager::ParentDialog, "Dialogs")
        .Widget("ScaleRule", &DialogManager::ScaleRule, "");
    return table;
}

void DialogManager::Describe(nlohmann::json& out) const {
    BaseController::Describe(out);
    Fields().Describe(*this, out);
    auto& list = out["ListDialogs"] = nlohmann::json::array();
    for (auto& dialog : ListDialogs) list.push_back(inspect::Of(dialog));
    out["LoadTemplate"] = LoadTemplate;
    out["PauseTemplate"] = PauseTemplate;
    out["FreeGiftTemplate"] = FreeGiftTemplate;
    out["LevelsTemplate"] = LevelsTemplate;
    out["ThemesTemplate"] = ThemesTemplate;
    out["activeDialogs"] = GetNumberActiveDialog();
}

}  // namespace tessaro
