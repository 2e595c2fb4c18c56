#pragma once
// Registers the dialog templates the dialog manager creates its dialogs from.
//
// A new dialog: lay it out in assets/Layouts/Dialogs/<Name>.json (a "BackgroundBlur" image and a
// "Group" node at least), write a builder that loads the layout, attaches the dialog's
// component and wires its fields, and add one row to the table in dialog_templates.cpp under the
// path the dialog manager's template field names (stage_paths.h).
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "game/core/field_table.h"
#include "game/stages/node_lookup.h"
#include "game/ui/popup.h"

namespace tessaro {

void RegisterDialogTemplates();

// Loads a dialog's layout under parent and attaches a dialog component of type T with its
// Popup's fields (Group, BackgroundBlur) wired; returns the component (null when the layout is broken).
template <class T>
T* BuildDialogLayout(const char* layoutPath, engine::SceneObject* parent) {
    engine::SceneObject* root = engine::LoadLayout(layoutPath, parent);
    if (!root) return nullptr;
    auto* dialog = root->AddComponent<T>();
    Popup::Fields().Wire(*dialog);
    return dialog;
}

}  // namespace tessaro
