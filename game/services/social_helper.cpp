/*
 * Clears the root controller's static pointer when the helper it names is destroyed.
 */
#include "game/services/social_helper.h"

#include "game/core/game_controller.h"

namespace tessaro {

SocialHelper::~SocialHelper() {
    if (GameController::SocialHelper == this) GameController::SocialHelper = nullptr;
}

}  // namespace tessaro
