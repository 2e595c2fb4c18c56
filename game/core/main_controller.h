#pragma once
// The Main stage's controller. The stage exists for a menu screen; nothing opens it today.
#include "game/core/stage_controller.h"

namespace tessaro {

class MainController : public StageController {};

}  // namespace tessaro
