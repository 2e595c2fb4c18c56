#pragma once
// Depth made visible: every board tile shows how many layers lie under it by a base that grows
// thicker, one step per lower layer with a tile beneath it (up to MAX_STEPS), so a tile resting
// exactly on another no longer looks like a single one. Recounted whenever the board's tiles
// change (a new game, a pick, an undo), from the tiles' resting places.
#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace tessaro {

class PlayController;
class TileItem;

class TileDepth : public engine::Component {
public:
    static constexpr int MAX_STEPS = 3;
    static constexpr float STEP_UNITS = 5;  // base thickness per layer below, in layout units

    engine::Ref<tessaro::PlayController> PlayController;

    // Lower layers with a board tile under t (overlapping it), at most MAX_STEPS.
    int LayersBelow(const TileItem* t) const;
    void Recount();

protected:
    void Update() override;

private:
    static int LayersBelow(const TileItem* t, const std::vector<TileItem*>& board);
    std::size_t _boardTiles = 0;
    const void* _firstLayer = nullptr;  // a new game builds new layers
};

}  // namespace tessaro
