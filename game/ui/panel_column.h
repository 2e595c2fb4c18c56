#pragma once
// A panel whose lower part is a column of items (a hint, a button, another button): while every
// item shows, all keep their laid-out places; each hidden item's room is taken out, the items
// below it move up, and the panel shrinks by that much and stays centred, so no empty gap is left.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

namespace tessaro {

class PanelColumn {
public:
    // items: top to bottom, children of panel. Their places are read at the first CloseUp.
    void Set(engine::SceneObject* panel, std::vector<engine::SceneObject*> items);
    // Lays the panel out for the items shown now.
    void CloseUp();

private:
    struct Place {
        engine::Ref<engine::SceneObject> node;
        engine::Vector2 position;  // as laid out
    };
    void Capture();

    engine::Ref<engine::SceneObject> _panel;
    std::vector<engine::Ref<engine::SceneObject>> _items;
    std::vector<Place> _children;   // every child of the panel
    std::vector<float> _rooms;       // height each item takes in the column
    engine::Vector2 _panelSize;
    bool _captured = false;
};

}  // namespace tessaro
