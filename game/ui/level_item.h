#pragma once
// One entry of the level list: the level's number and one of three marks, done (below the
// unlocked level), current (the unlocked level itself, pulsing) or locked (above it). A tap on
// an open entry closes the list and plays that level.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class LevelItem : public engine::Component {
public:
    engine::Ref<engine::Text> TextLevel;  // the number as the player sees it (index + 1)
    engine::Ref<engine::SceneObject> GoDone;
    engine::Ref<engine::SceneObject> GoLock;
    engine::Ref<engine::SceneObject> GoCurrent;  // pulses
    engine::Ref<engine::Button> Button;
    std::int32_t Level = 0;  // 0-based

    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_SECONDS = 0.2f;

    enum class Mark { DONE, CURRENT, LOCKED };
    // The mark of a level for the highest unlocked level.
    static Mark MarkOf(std::int32_t level, std::int32_t unlockLevel);

    void SetLevel(std::int32_t level);
    // The tap: a locked level is ignored; an open one is played.
    void OnTap();

    // Its fields and their nodes below its own node.
    static const fields::FieldTable<LevelItem>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
};

}  // namespace tessaro
