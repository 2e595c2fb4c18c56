/*
 * Puts the Play stage's components on its layout and links them to each other. PlayController is
 * the hub: the HUD, its panels and the helpers on the root point to it, and it points back to the
 * HUD, the hand and the level controller. The order matters where one component is copied from
 * another, as with the keyboard controls, which take the HUD from the play controller. A missing
 * node leaves its pointer null and the rest is still wired.
 */
#include "game/stages/play_stage_wiring.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "game/board/hand.h"
#include "game/core/theme_art.h"
#include "game/board/play_controller.h"
#include "game/core/field_table.h"
#include "game/levels/level_controller.h"
#include "game/stages/node_lookup.h"
#include "game/stages/play_stage_templates.h"
#include "game/ui/keyboard_controls.h"
#include "game/ui/lose.h"
#include "game/ui/tile_cursor.h"
#include "game/ui/tile_depth.h"
#include "game/ui/tray_warning.h"
#include "game/ui/ui_play.h"
#include "game/ui/win.h"

namespace tessaro {
namespace {

// Returns null if the Hud node is missing, in which case the win and lose panels are not wired
// either, since they sit below it. The play controller is passed in because the panels and the HUD
// all keep a pointer to it.
UiPlay* WireHud(engine::SceneObject* root, PlayController* play) {
    auto* ui = stages::Attach<UiPlay>(root, "Hud");
    if (!ui) return nullptr;
    UiPlay::Fields().Wire(*ui);
    ui->PlayController = play;
    ui->SpStarW = engine::LoadSprite("Sprites/UI/StarWhite");
    ui->SpStarY = engine::LoadSprite("Sprites/UI/StarYellow");
    // Each panel is optional: without its node, ui->Win or ui->Lose is not assigned here and the
    // HUD is still returned.
    if (auto* win = stages::Attach<tessaro::Win>(root, "Hud/Win")) {
        tessaro::Win::Fields().Wire(*win);
        win->PlayController = play;
        ui->Win = win;
    }
    if (auto* lose = stages::Attach<tessaro::Lose>(root, "Hud/Lose")) {
        tessaro::Lose::Fields().Wire(*lose);
        lose->PlayController = play;
        ui->Lose = lose;
    }
    return ui;
}

// Binds the tutorial hand and its two pictures, or returns null when the layout has no Hud/Hand
// node.
tessaro::Hand* WireHand(engine::SceneObject* root) {
    auto* hand = stages::Attach<tessaro::Hand>(root, "Hud/Hand");
    if (!hand) return nullptr;
    tessaro::Hand::Fields().Wire(*hand);
    hand->SpNormal = engine::LoadSprite("Sprites/UI/HandNormal");
    hand->SpClick = engine::LoadSprite("Sprites/UI/HandClick");
    return hand;
}

}  // namespace

PlayController* WirePlayStage(engine::SceneObject* root) {
    if (!root) return nullptr;
    auto* play = root->AddComponent<PlayController>();
    auto* levels = root->AddComponent<LevelController>();
    // The two controllers refer to each other, so both must be created before either link is set.
    levels->PlayController = play;
    play->LevelController = levels;
    // Background t is stored at index t, the same theme numbering that the tile art uses.
    for (int t = 0; t < play_templates::THEME_COUNT; ++t)
        play->SpritesBackground.push_back(engine::LoadSprite(theme_art::Background(t)));
    // These are template paths; the objects are created from them later, so RegisterBoardTemplates
    // must have run by then.
    play->GoGameLayer = play_templates::GAME_LAYER;
    play->WinEffect = play_templates::WIN_EFFECT;
    PlayController::Fields().Wire(*play);
    // Must come before the keyboard controls are wired below, which read play->UiPlay; earlier
    // they would get a pointer not yet set. Either result may be null.
    play->UiPlay = WireHud(root, play);
    play->Hand = WireHand(root);
    root->AddComponent<TileDepth>()->PlayController = play;
    auto* warning = root->AddComponent<TrayWarning>();
    warning->PlayController = play;
    TrayWarning::Fields().Wire(*warning);
    auto* cursor = root->AddComponent<TileCursor>();
    cursor->PlayController = play;
    TileCursor::Fields().Wire(*cursor);
    auto* keys = root->AddComponent<KeyboardControls>();
    // Null when the layout has no Hud node.
    keys->UiPlay = play->UiPlay;
    keys->TileCursor = cursor;
    return play;
}

}  // namespace tessaro
