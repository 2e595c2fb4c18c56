#pragma once
// The play screen's heads-up display: level caption, progress bar with three stars, the booster
// buttons with their counts, pause and gift buttons, and the two result panels.
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace tessaro::fields {
template <class C>
class FieldTable;
}

namespace tessaro {

class Win;
class Lose;
class PlayController;

class UiPlay : public engine::Component {
public:
    static constexpr float PROGRESS_TIME = 0.25f;
    static constexpr float STAR_THRESHOLDS[3] = {0.1f, 0.5f, 1.0f};

    engine::Ref<tessaro::Win> Win;
    engine::Ref<tessaro::Lose> Lose;
    engine::Ref<engine::Button> ButtonPause;
    engine::Ref<engine::Button> ButtonGift;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Button> ButtonRedo;
    engine::Ref<engine::Button> ButtonHelp;
    engine::Ref<engine::Button> ButtonRefresh;
    engine::Ref<engine::Text> TextRedo;
    engine::Ref<engine::Text> TextHelp;
    engine::Ref<engine::Text> TextRefresh;
    engine::Ref<tessaro::PlayController> PlayController;
    engine::Ref<engine::Image> ImageProgress;
    std::vector<engine::Ref<engine::Image>> ImageStars;
    engine::Sprite SpStarW;
    engine::Sprite SpStarY;

    // "Level n" for the current level and an empty progress bar.
    void ResetGame();
    void SetProgress(float progress);
    // The bar filled to `progress` at once (a game taken up again comes back at rest).
    void ShowProgressAtRest(float progress);

    // Its fields and their nodes below the HUD's node (the stars and sprites are wired by hand).
    static const fields::FieldTable<UiPlay>& Fields();
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool _countsShown = false;  // the first counts shown (a saved record's) do not pop
};

}  // namespace tessaro
