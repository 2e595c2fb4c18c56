#pragma once
// The builders of the play screen's dialogs (pause, themes, free gift, level list): each loads
// its layout, attaches the dialog's component, binds its fields to the layout's nodes and gives
// every button its press effect and click sound.
// dialog_templates.cpp registers them under the dialog manager's template paths.
namespace engine {
class SceneObject;
}

namespace tessaro {

// One entry of the level list, built into each slot of the list's grid.
inline constexpr const char* LEVEL_ITEM_LAYOUT = "Layouts/Dialogs/LevelItem";

engine::SceneObject* BuildDialogPause(engine::SceneObject* parent);
engine::SceneObject* BuildDialogThemes(engine::SceneObject* parent);
engine::SceneObject* BuildDialogFreeGift(engine::SceneObject* parent);
engine::SceneObject* BuildDialogLevels(engine::SceneObject* parent);

}  // namespace tessaro
