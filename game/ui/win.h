#pragma once
// The win panel: covers the board when a level is won; Next goes on to the following level.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/data_game.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class PlayController;

class Win : public engine::Component {
public:
    static constexpr float OPEN_TIME = 0.2f;

    engine::Ref<engine::SceneObject> Group;  // the content that scales in
    engine::Ref<engine::Image> BackgroundBlur;
    engine::Ref<engine::Button> ButtonNext;
    engine::Ref<tessaro::PlayController> PlayController;

    // UnlockLevel once the level being played is won: the next one opens, if it was not open.
    static int UnlockAfterWin(const tessaro::DataGame& data);

    void Show();
    void Hide();
    void OnNext();

    // Its fields and their nodes below the panel's node.
    static const fields::FieldTable<Win>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;

    engine::Color _blurColor;
};

}  // namespace tessaro
