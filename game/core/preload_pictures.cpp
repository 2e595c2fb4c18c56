/*
 * Requests the saved theme's pictures, then the ScreenArt list; reading the theme loads the record
 * if nothing has yet.
 */
#include "game/core/preload_pictures.h"

#include "engine/resources/picture_requests.h"
#include "game/core/preference.h"
#include "game/core/theme_art.h"

namespace tessaro {

void PreloadPictures::Start() {
    theme_art::Preload(Preference::Instance().DataGame.CurrentTheme);
    engine::PictureRequests::Preload(ScreenArt);
}

}  // namespace tessaro
