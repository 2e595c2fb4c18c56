/*
 * Builds the play screen's dialogs, all in one order: BuildDialogLayout gives the component or
 * null, the field table binds its widgets, and the buttons are decorated last. The themes and
 * levels builders also fill a vector with one element per slot of the layout, so an element's
 * index is its position in the dialog. They do this before DecorateButtons, so the entries already
 * exist when it runs. A null result means that the dialog could not be built.
 */
#include "game/stages/play_dialogs.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "game/effects/decorate.h"
#include "game/stages/dialog_templates.h"
#include "game/stages/node_lookup.h"
#include "game/stages/stage_paths.h"
#include "game/ui/dialog_free_gift.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_pause.h"
#include "game/ui/dialog_themes.h"
#include "game/ui/level_item.h"
#include "game/ui/theme_item.h"

namespace tessaro {

using stages::Node;
using stages::Widget;

engine::SceneObject* BuildDialogPause(engine::SceneObject* parent) {
    auto* dialog = BuildDialogLayout<DialogPause>(stage_paths::DIALOG_PAUSE, parent);
    if (!dialog) return nullptr;
    engine::SceneObject* root = dialog->object();
    DialogPause::Fields().Wire(*dialog);
    DecorateButtons(root);
    return root;
}

// Theme entries are nodes already in the layout, so they only need a component; level entries are
// loaded from a layout of their own.
engine::SceneObject* BuildDialogThemes(engine::SceneObject* parent) {
    auto* dialog = BuildDialogLayout<DialogThemes>(stage_paths::DIALOG_THEMES, parent);
    if (!dialog) return nullptr;
    engine::SceneObject* root = dialog->object();
    DialogThemes::Fields().Wire(*dialog);
    // Entry i is node ThemeI and stands for theme i; a missing entry keeps its place empty.
    for (int i = 0; i < DialogThemes::THEME_COUNT; ++i) {
        const std::string entry = "Group/Theme" + std::to_string(i);
        auto* item = stages::Attach<ThemeItem>(root, entry);
        if (item) ThemeItem::Fields().Wire(*item);
        dialog->ThemeItems.emplace_back(item);
    }
    DecorateButtons(root);
    return root;
}

engine::SceneObject* BuildDialogFreeGift(engine::SceneObject* parent) {
    auto* dialog = BuildDialogLayout<DialogFreeGift>(stage_paths::DIALOG_FREE_GIFT, parent);
    if (!dialog) return nullptr;
    engine::SceneObject* root = dialog->object();
    DialogFreeGift::Fields().Wire(*dialog);
    DecorateButtons(root);
    // Node gives null if the layout lacks the button, and that null is passed on to AddGlint.
    AddGlint(Node(root, "Group/ButtonWatch"));
    return root;
}

namespace {

// Loads one entry as a child of slot and binds it. Null means the entry's layout did not load; the
// caller stores that null like a missing slot.
LevelItem* BuildLevelItem(engine::SceneObject* slot) {
    engine::SceneObject* root = engine::LoadLayout(LEVEL_ITEM_LAYOUT, slot);
    if (!root) return nullptr;
    auto* item = root->AddComponent<LevelItem>();
    LevelItem::Fields().Wire(*item);
    return item;
}

}  // namespace

engine::SceneObject* BuildDialogLevels(engine::SceneObject* parent) {
    auto* dialog = BuildDialogLayout<DialogLevels>(stage_paths::DIALOG_LEVELS, parent);
    if (!dialog) return nullptr;
    engine::SceneObject* root = dialog->object();
    DialogLevels::Fields().Wire(*dialog);
    // The grid's slots LevelI, laid out in the dialog, each receive one entry.
    for (int i = 0; i < DialogLevels::LEVELS_PER_CHAPTER; ++i) {
        engine::SceneObject* slot = Node(root, "Group/Grid/Level" + std::to_string(i));
        // An element is added even when the slot is missing, because DialogLevels computes the
        // level number from the index. If Level3 were skipped, Level4 would move to index 3 and
        // show the wrong level.
        dialog->levelItems.emplace_back(slot ? BuildLevelItem(slot) : nullptr);
    }
    DecorateButtons(root);
    return root;
}

}  // namespace tessaro
