#include "game/stages/load_stage.h"

#include "engine/resources/later_files.h"
#include "engine/resources/picture_requests.h"
#include "engine/ui/layout.h"
#include "game/core/load_controller.h"
#include "game/core/preference.h"
#include "game/core/preload_pictures.h"
#include "game/core/screen_manager.h"
#include "game/core/theme_art.h"
#include "game/effects/decorate.h"
#include "game/stages/game_root.h"
#include "game/stages/node_lookup.h"
#include "game/stages/play_stage_templates.h"
#include "game/stages/stage_paths.h"

namespace tessaro {
namespace {

// The Play screen's own pictures (the backgrounds go with the theme), and those its code swaps in.
std::vector<std::string> PlayScreenArt() {
    std::vector<std::string> art;
    for (auto& picture : engine::LayoutPictures(stage_paths::PLAY))
        if (picture.rfind("Sprites/Backgrounds/", 0) != 0) art.push_back(std::move(picture));
    art.insert(art.end(), {"Sprites/UI/HandClick", "Sprites/UI/StarYellow"});
    return art;
}

// The current theme's tiles and background, which the Play stage's first frame draws: a player
// with a theme the browser's first download left out waits for it behind the loading overlay.
bool ThemeArtHere() {
    const int theme = Preference::Instance().DataGame.CurrentTheme;
    auto art = theme_art::Tiles(theme);
    art.push_back(theme_art::Background(theme));
    return engine::LaterFiles::Ready(art, {".png"});
}

}  // namespace

void BuildLoadStage(const GameSetup& setup) {
    // Its own pictures decode while the rest of it is built and its services start.
    engine::PictureRequests::Preload(engine::LayoutPictures(stage_paths::LOAD));
    engine::PictureRequests::Preload(engine::LayoutPictures(stage_paths::DIALOG_LOAD));
    engine::SceneObject* root = BuildGameRoot(setup);
    engine::SceneObject* stage = engine::LoadLayout(stage_paths::LOAD);
    auto* controller = stages::Attach<LoadController>(stage, "LoadController");
    if (controller) {
        controller->PrepareNextStage = play_templates::PrepareBoardTemplates;
        controller->NextStageReady = ThemeArtHere;
    }
    FitCanvas(stage);
    if (stage) stage->AddComponent<PreloadPictures>()->ScreenArt = PlayScreenArt();
    if (root && controller)
        if (auto* switcher = root->GetComponentInChildren<ScreenManager>(true)) switcher->LoadController = controller;
}

}  // namespace tessaro
