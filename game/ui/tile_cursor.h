#pragma once
// A highlight over one free board tile that the arrow keys move and Space picks, so a level can
// be played with the keyboard alone. It shows from the first arrow key on; when its tile leaves
// the board (picked, cleared) or is covered again, it moves to the free tile nearest to where
// it was.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class PlayController;
class TileItem;

class TileCursor : public engine::Component {
public:
    engine::Ref<tessaro::PlayController> PlayController;
    engine::Ref<engine::SceneObject> GoHighlight;  // drawn above the board, follows the tile

    // Towards the free tile that lies most nearly in direction (dx, dy), x right and y up.
    void Move(int dx, int dy);
    // Taps the highlighted tile as a finger would (refused while it may not be picked).
    void Pick();
    TileItem* Current() const { return _current.get(); }

    // Its highlight, below the Play stage's root.
    static const fields::FieldTable<TileCursor>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    bool Selectable(const TileItem* t) const;
    TileItem* NearestTo(engine::Vector3 at) const;
    void Select(TileItem* t);
    void Show(bool show);

    engine::Ref<TileItem> _current;
    engine::Vector3 _lastAt;  // world position of the last highlighted tile
    bool _used = false;       // an arrow key has been pressed
};

}  // namespace tessaro
