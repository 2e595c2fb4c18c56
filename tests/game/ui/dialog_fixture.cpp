/*
 * Builds the game's root object and Play stage in an engine for each dialog test, then gives tests
 * the means to play and press buttons. Dialogs are reached through the static GameController, and
 * progress through the process-wide Preference, which is why both ends of a test reset the latter.
 * Tap sends pointer events through the UI runtime and so exercises the buttons, whereas FillTray
 * calls the play controller directly. Time moves only when a helper advances the engine.
 */
#include "dialog_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/board/game_layer.h"
#include "game/board/tile_item.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/services/ad_mediation_module.h"
#include "game/services/ads_controller.h"
#include "game/stages/dialog_templates.h"
#include "game/stages/game_root.h"
#include "game/stages/game_setup.h"
#include "game/stages/stage_paths.h"
#include "platform/settings.h"
#include "game/stages/play_stage_templates.h"
#include "game/stages/play_stage_wiring.h"
#include "game/ui/dialog_free_gift.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/dialog_pause.h"
#include "game/ui/dialog_themes.h"

namespace dialogs_test {

using namespace tessaro;

// The count rises before the callback runs, so a callback already sees this interstitial included.
// An unset callback is skipped, because calling an empty std::function throws.
void ObservedAdNetwork::ShowInterstitial() {
    ++interstitialsShown;
    if (onInterstitialShown) onInterstitialShown();
}

namespace {

// The game's root object, built from its layout with the game's wiring; its ad module then
// shows the observed network's ads.
void BuildRoot(const std::shared_ptr<ObservedAdNetwork>& network) {
    GameSetup setup;
    auto settings = std::make_shared<platform::Settings>();
    settings->storePageUrl = STORE_PAGE;
    setup.settings = settings;
    engine::SceneObject* root = BuildGameRoot(setup);
    ASSERT_NE(root, nullptr);
    auto* module = root->GetComponentInChildren<AdMediationModule>(true);
    ASSERT_NE(module, nullptr);
    // The network is swapped in after the root is built, as the module it belongs to exists only
    // from then on.
    module->SetSdk(network);
}

}  // namespace

// The order matters: assets, random seed and preferences come first, then the templates, then the
// UI runtime, the root object and the Play stage. The last step needs
// GameController::ScreenManager, which is dereferenced right after the stage is built.
void DialogsTest::SetUp() {
    engine::Resources::SetRoot(TESSARO_TEST_ASSETS);
    // A fixed seed gives the same random sequence in each run, so a failure can be repeated.
    engine::Random::Seed(20261223);
    // Preferences stay in memory, so a test neither reads nor changes values stored on the
    // machine.
    eng.SetPrefs(std::make_unique<engine::MemoryPreferenceStore>());
    Preference::ResetForTests();
    Data().TutDone = true;
    Data().CurrentLevel = 1;
    RegisterDialogTemplates();
    play_templates::RegisterBoardTemplates();
    ui = std::make_unique<engine::UiRuntime>(eng);
    ads = std::make_shared<ObservedAdNetwork>();
    {
        // The scope closes at the end of its block, so construction of the root is over before the
        // Play stage begins its own.
        engine::World::ConstructionScope scope(eng.world());
        BuildRoot(ads);
    }
    {
        engine::World::ConstructionScope scope(eng.world());
        play = WirePlayStage(engine::LoadLayout("Layouts/Stages/Play"));
    }
    ASSERT_NE(play, nullptr);
    // What the stage switcher records once the Play stage has loaded.
    GameController::ScreenManager->PlayController = play;
    ASSERT_NE(GameController::AdsController, nullptr);
    eng.Advance(1.0);  // the board flies in
}

void DialogsTest::TearDown() {
    // The UI runtime was built on eng, so it is released while the engine still exists.
    ui.reset();
    Preference::ResetForTests();
}

// Levels count from zero: StartLevel(2) starts what the player knows as level 3. The number is
// stored before StartGame runs.
void DialogsTest::StartLevel(int level) {
    Data().CurrentLevel = level;
    play->StartGame();
    eng.Advance(1.0);
}

DataGame& DialogsTest::Data() const { return Preference::Instance().DataGame; }
DialogManager& DialogsTest::Dialogs() const { return *GameController::DialogManager; }

// The dialog itself; a dialog the manager cannot create ends the test.
template <class T>
static T& Existing(T* dialog) {
    // Throws because the function must return a reference, and ASSERT macros work only in
    // functions returning void. GoogleTest reports the exception as a failure of the running test.
    if (!dialog) throw std::runtime_error("dialog missing");
    return *dialog;
}

DialogPause& DialogsTest::Pause() const { return Existing(Dialogs().DialogPause()); }
DialogThemes& DialogsTest::Themes() const { return Existing(Dialogs().DialogThemes()); }
DialogFreeGift& DialogsTest::FreeGift() const { return Existing(Dialogs().DialogFreeGift()); }
DialogLevels& DialogsTest::Levels() const { return Existing(Dialogs().DialogLevels()); }

void DialogsTest::Open(Popup& dialog) {
    dialog.Show();
    eng.Advance(0.5);
}

void DialogsTest::Tap(const engine::Ref<engine::Button>& button) { Tap(button.get()); }

void DialogsTest::Tap(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    engine::Vector2 px;
    // Fills px with the button's centre, or fails with the button's path so the test shows which
    // one could not be located.
    ASSERT_TRUE(engine::NodeScreenCenter(button->object(), px)) << button->object()->Path();
    // Press and release are queued together, so the single frame below handles the whole click.
    ui->events().QueuePointerDown(px);
    ui->events().QueuePointerUp(px);
    eng.RunFrames(1);
}

// The two overloads ask different things: this one requires the parents to be active too and
// treats null as hidden, while the popup one looks only at the dialog's own switch.
bool DialogsTest::Shown(const engine::SceneObject* node) { return node && node->activeInHierarchy(); }
bool DialogsTest::Shown(const Popup& dialog) { return dialog.object()->activeSelf(); }

// The pointers are borrowed from the board's layers, and the list describes this moment only: a
// pick can free or cover other tiles.
std::vector<TileItem*> DialogsTest::FreeTiles() const {
    std::vector<TileItem*> free;
    for (auto& layer : play->GameLayers)
        for (auto& tile : layer->ListTile)
            if (tile && !tile->Picked && tile->Button && tile->Button->interactable()) free.push_back(tile.get());
    return free;
}

// Works up to n one pick at a time, and does nothing if the tray already holds that many. With two
// of picture A in the tray, tiles showing A are passed over and the first free tile of another
// picture is taken, because a third A would clear the three and shrink the tray.
void DialogsTest::FillTray(int n) {
    while (static_cast<int>(play->ListPickTiles.size()) < n) {
        // A tile whose picture the tray holds fewer than two of, so no triple clears.
        auto tiles = FreeTiles();
        auto it = std::find_if(tiles.begin(), tiles.end(), [&](TileItem* t) {
            return std::count_if(play->ListPickTiles.begin(), play->ListPickTiles.end(),
                                 [&](auto& p) { return p && p->IconId == t->IconId; }) < 2;
        });
        ASSERT_NE(it, tiles.end()) << "no tile to pick";
        play->PickTile(*it);
        // Lets the pick settle before the free tiles are read again.
        eng.Advance(0.5);
    }
}

}  // namespace dialogs_test
