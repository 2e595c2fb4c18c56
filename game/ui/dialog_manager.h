#pragma once
// The dialog registry: creates each dialog from its template the first time somebody asks for
// it, hidden, under one common parent, and keeps it for the rest of the run. Callers reach a
// dialog only through the properties below, never by keeping their own reference.
//
// Adding a dialog kind: give it a template field (the resource path of its registered
// template, set by the Load stage's builder), a cache and a property that returns
// Fetch(cache, template). A property whose template is not registered logs once and returns null.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "game/core/base_controller.h"
#include "game/ui/dialog_free_gift.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_load.h"
#include "game/ui/dialog_pause.h"
#include "game/ui/dialog_themes.h"
#include "game/ui/popup.h"

namespace engine {
class CanvasScaler;
}

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class DialogManager : public BaseController {
public:
    // Every dialog created so far, in order of creation.
    std::vector<engine::Ref<Popup>> ListDialogs;
    // The common parent of all dialogs.
    engine::Ref<engine::SceneObject> ParentDialog;
    // Template resource paths, one per dialog kind.
    std::string LoadTemplate;
    std::string PauseTemplate;
    std::string FreeGiftTemplate;
    std::string LevelsTemplate;
    std::string ThemesTemplate;
    // How the dialog canvas scales with the screen.
    engine::Ref<engine::CanvasScaler> ScaleRule;

    // Each dialog, created hidden on first use; null (and one log line) when its template is
    // missing or carries another kind of dialog.
    tessaro::DialogLoad* DialogLoad();
    tessaro::DialogPause* DialogPause();
    tessaro::DialogFreeGift* DialogFreeGift();
    tessaro::DialogLevels* DialogLevels();
    tessaro::DialogThemes* DialogThemes();

    void HideAllDialog();
    std::int32_t GetNumberActiveDialog() const;

    // Its fields and their nodes below its own (the dialog canvas).
    static const fields::FieldTable<DialogManager>& Fields();
    void Describe(nlohmann::json& out) const override;

    // Empties the root controller's slot if it holds this one (also when never awoken).
    ~DialogManager() override;

protected:
    void Start() override;

    // The cached dialog when it still exists, else a new one from the template, stored as T.
    template <class T>
    T* Fetch(engine::Ref<T>& cache, const std::string& templatePath) {
        if (cache) return cache.get();
        Popup* created = createDialog(templatePath);
        if (!created) return nullptr;
        auto* typed = dynamic_cast<T*>(created);
        if (!typed) {
            engine::Log::Error("dialog template '{}' carries a {}, not the dialog asked for", templatePath,
                               created->TypeName());
            Discard(created);
            return nullptr;
        }
        cache = typed;
        return typed;
    }

private:
    Popup* createDialog(const std::string& templatePath);
    // Takes back a dialog created from a template of the wrong kind.
    void Discard(Popup* dialog);

    engine::Ref<tessaro::DialogLoad> _dialogLoad;
    engine::Ref<tessaro::DialogPause> _dialogPause;
    engine::Ref<tessaro::DialogFreeGift> _dialogFreeGift;
    engine::Ref<tessaro::DialogLevels> _dialogLevels;
    engine::Ref<tessaro::DialogThemes> _dialogThemes;
    std::set<std::string> _reportedMissing;
};

}  // namespace tessaro
