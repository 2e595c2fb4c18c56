#pragma once
// Keeps the loading overlay's full-screen picture covering the whole screen at its own aspect:
// on screens wider or taller than the design canvas the picture grows past one pair of edges
// instead of being stretched. The node's anchors span its parent; its size is set each frame.
#include "engine/scene/component.h"

namespace tessaro {

class DialogLoadCover : public engine::Component {
public:
    void Describe(nlohmann::json& out) const override;
    // Sizes the node now (also done every frame while shown).
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace tessaro
