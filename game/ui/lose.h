#pragma once
// The lose panel: covers the board when the tray is full; Replay starts the level again, Revive
// continues the game after a rewarded video.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/panel_column.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class PlayController;

class Lose : public engine::Component {
public:
    static constexpr float OPEN_TIME = 0.2f;
    static constexpr int MAX_REVIVES_PER_GAME = 2;
    static constexpr int REVIVES_WITH_HINT = 3;

    engine::Ref<engine::SceneObject> Group;
    engine::Ref<engine::Image> BackgroundBlur;
    engine::Ref<engine::Button> ButtonReplay;
    engine::Ref<engine::Button> ButtonRevive;
    engine::Ref<tessaro::PlayController> PlayController;
    engine::Ref<engine::SceneObject> GoTut;  // the hint shown to players who seldom revive

    void Show(bool isRevive);
    void Hide();
    void OnReplay();
    void OnRevive();
    // The rewarded video has paid out.
    void OnReward();

    // Its fields and their nodes below the panel's node.
    static const fields::FieldTable<Lose>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;

    engine::Color _blurColor;

private:
    PanelColumn _column;  // the hint, Revive and Replay close up over what is hidden
    bool _columnSet = false;
};

}  // namespace tessaro
