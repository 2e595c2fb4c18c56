#pragma once
// The burst spawned at a win: a flip-book of confetti frames, a ring that widens and fades, and
// sparkles flying outwards; the template's AutoDestroy then removes it (after LifeTime).
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class WinFireworks : public engine::Component {
public:
    engine::Ref<engine::Image> ImageBurst;         // shows the frames
    std::vector<engine::Sprite> SpritesBurst;      // the flip-book, in order
    engine::Ref<engine::Image> ImageRing;          // the shock wave
    std::vector<engine::Ref<engine::SceneObject>> Sparkles;
    float FrameTime = 0.06f;
    float SparkleDistance = 240;  // layout units
    float LifeTime = 0.9f;        // the effect is gone this long after it started

    // Its images on its layout's nodes.
    static const fields::FieldTable<WinFireworks>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    void ShowFrame(std::size_t frame);
};

}  // namespace tessaro
