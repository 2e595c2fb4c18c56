#pragma once
// The Load stage's controller: shows the loading overlay and, half a second later, asks for the
// Play stage.
#include "engine/routine/routine.h"
#include "game/core/stage_controller.h"

namespace tessaro {

class LoadController : public StageController {
public:
    // Game time between showing the overlay and asking for the Play stage.
    static constexpr float DELAY_BEFORE_PLAY = 0.5f;

protected:
    void Start() override;

private:
    engine::Routine OpenPlayAfterDelay();
};

}  // namespace tessaro
