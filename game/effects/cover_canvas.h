#pragma once
// Keeps a node covering its whole canvas, wherever its parent sits: a backdrop that dims the
// screen from inside the safe-area panel still reaches under the notch and the system bars.
// Its rect is stretched over the parent with offsets that reach the canvas's edges, refreshed
// every frame (the panel follows the safe area).
#include "engine/scene/component.h"

namespace tessaro {

class CoverCanvas : public engine::Component {
public:
    // Sets the offsets now; also called every frame.
    void Cover();

protected:
    void Start() override { Cover(); }
    void Update() override { Cover(); }
};

}  // namespace tessaro
