#pragma once
// The Load stage's controller: shows the loading overlay and, half a second later, asks for the
// Play stage (once what its first frame draws is here).
#include <functional>

#include "engine/routine/routine.h"
#include "game/core/stage_controller.h"

namespace tessaro {

class LoadController : public StageController {
public:
    // Game time between showing the overlay and asking for the Play stage.
    static constexpr float DELAY_BEFORE_PLAY = 0.5f;
    // Work the Play stage would otherwise do in its first frame, done during the wait once the
    // overlay is on screen (set by the stage's builder; may be empty).
    std::function<void()> PrepareNextStage;
    static constexpr float PREPARE_AFTER = 0.1f;
    // Whether what the Play stage's first frame draws is here (a browser's later download may
    // still be on its way); the stage is asked for once it is. Empty: always.
    std::function<bool()> NextStageReady;

protected:
    void Start() override;

private:
    engine::Routine OpenPlayAfterDelay();
};

}  // namespace tessaro
