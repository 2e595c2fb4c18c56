/*
 * Ties each dialog's layout path to the function that builds it, so that the dialog can later be
 * created from its path alone. The loading overlay is built here; the other rows use builders
 * declared elsewhere.
 */
#include "game/stages/dialog_templates.h"

#include "engine/resources/resources.h"
#include "game/stages/play_dialogs.h"
#include "game/stages/stage_paths.h"
#include "game/ui/dialog_load.h"
#include "game/ui/dialog_load_cover.h"
#include "game/ui/dialog_load_spinner.h"

namespace tessaro {

namespace {

// Returns null without attaching anything when the layout fails to load. The spinner and cover are
// looked up by node path, so renaming those nodes in the layout means changing the strings here.
engine::SceneObject* BuildLoadingOverlay(engine::SceneObject* parent) {
    auto* overlay = BuildDialogLayout<DialogLoad>(stage_paths::DIALOG_LOAD, parent);
    if (!overlay) return nullptr;
    stages::Attach<DialogLoadSpinner>(overlay->object(), "Group/Spinner");
    stages::Attach<DialogLoadCover>(overlay->object(), "BackgroundBlur");
    return overlay->object();
}

struct DialogTemplate {
    const char* path;
    engine::TemplateBuilder build;
};

}  // namespace

void RegisterDialogTemplates() {
    const DialogTemplate templates[] = {
        {stage_paths::DIALOG_LOAD, BuildLoadingOverlay},
        {stage_paths::DIALOG_PAUSE, BuildDialogPause},
        {stage_paths::DIALOG_FREE_GIFT, BuildDialogFreeGift},
        {stage_paths::DIALOG_LEVELS, BuildDialogLevels},
        {stage_paths::DIALOG_THEMES, BuildDialogThemes},
    };
    for (const auto& t : templates) engine::Resources::RegisterTemplate(t.path, t.build);
}

}  // namespace tessaro
