#pragma once
// Base of each stage's controller; the stage switcher calls the hooks around a stage change.
#include "game/core/base_controller.h"

namespace tessaro {

class StageController : public BaseController {
public:
    virtual void OnStageOpen() {}
    virtual void OnStageClose() {}
};

}  // namespace tessaro
