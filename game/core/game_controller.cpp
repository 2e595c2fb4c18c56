/*
 * Publishes the services below the root object through static pointers, ties the saving of the
 * player's record to the app's life cycle, and answers questions about the screen's shape. Awake
 * fills the slots and installs an end-of-frame hook that saves changes, Start makes the root
 * object outlive stage changes, and the destructor undoes the slots and the hook. Pausing,
 * resuming and quitting save at once, without waiting for that hook. The screen functions compute
 * from the engine's current size on each call, so they follow a resize.
 */
#include "game/core/game_controller.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/core/describe_fields.h"
#include "game/core/material_controller.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/services/ads_controller.h"
#include "game/services/analytics_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/remote_config_controller.h"
#include "game/services/social_helper.h"
#include "game/ui/dialog_manager.h"

namespace tessaro {

float GameController::SCREEN_GRAPHIC_WIDTH = 1080;
float GameController::SCREEN_GRAPHIC_HEIGHT = 1920;

// The types are written with tessaro:: because inside the class each slot's name hides the class
// of the same name. The pointers own nothing.
tessaro::DialogManager* GameController::DialogManager = nullptr;
tessaro::ScreenManager* GameController::ScreenManager = nullptr;
tessaro::AudioController* GameController::AudioController = nullptr;
tessaro::AnalyticsController* GameController::AnalyticsController = nullptr;
tessaro::RemoteConfigController* GameController::RemoteConfigController = nullptr;
tessaro::MaterialController* GameController::MaterialController = nullptr;
tessaro::SocialHelper* GameController::SocialHelper = nullptr;
tessaro::AdsController* GameController::AdsController = nullptr;

engine::Ref<GameController> GameController::_instance;

namespace {

// The first active root controller in the loaded stages.
GameController* FindActiveRootController() {
    // Roots are tried in the world's order and the first match wins; passing false leaves inactive
    // objects out of the search.
    for (engine::SceneObject* root : engine::Engine::Current().world().roots())
        if (auto* found = root->GetComponentInChildren<GameController>(false)) return found;
    return nullptr;
}

}  // namespace

GameController* GameController::Instance() {
    // A search that finds nothing stores null, so the next call searches again; a controller that
    // appears later is still found.
    if (!_instance) _instance = FindActiveRootController();
    return _instance.get();
}

void GameController::Awake() {
    auto& screen = engine::Engine::Current().screen();
    screen.targetFrameRate = 60;
    engine::Log::SetDebugEnabled(false);
    FillSlots();
    // A record changed since the last save (a level won or chosen, a booster, a revive, a
    // setting, a theme) goes to the store within a second. Checked at the end of the frame, so
    // that a change a tween or routine made is seen before the window rests.
    engine::Engine::Current().onFrameEnd = [] { Preference::Instance().SaveChanges(); };
}

// A component that is not found leaves its slot null, so users of a slot must test it, as
// LoadController does.
void GameController::FillSlots() {
    engine::SceneObject* root = object();
    // Below the root object, inactive ones included; the social SDK's component sits on the
    // root object itself.
    DialogManager = root->GetComponentInChildren<tessaro::DialogManager>(true);
    SocialHelper = root->GetComponent<tessaro::SocialHelper>();
    ScreenManager = root->GetComponentInChildren<tessaro::ScreenManager>(true);
    AudioController = root->GetComponentInChildren<tessaro::AudioController>(true);
    AnalyticsController = root->GetComponentInChildren<tessaro::AnalyticsController>(true);
    MaterialController = root->GetComponentInChildren<tessaro::MaterialController>(true);
    RemoteConfigController = root->GetComponentInChildren<tessaro::RemoteConfigController>(true);
    AdsController = root->GetComponentInChildren<tessaro::AdsController>(true);
}

void GameController::Start() {
    engine::Engine::Current().screen().sleepTimeout = -1;
    // The slots point at components below this object, so it has to stay alive while stages come
    // and go.
    engine::DontDestroyOnLoad(object());
}

// The record is written both when the app goes to the background and when it comes back.
void GameController::OnApplicationPause(bool /*paused*/) { Preference::Instance().SaveData(); }

// SaveData skips the comparison and the minimum interval that SaveChanges applies, so a change
// made just before quitting is not left waiting for a later frame.
void GameController::OnApplicationQuit() { Preference::Instance().SaveData(); }

GameController::~GameController() {
    // The engine may already be gone when this runs, hence the test before Current. Clearing the
    // hook stops end-of-frame saves once the controller is destroyed.
    if (engine::Engine::HasCurrent()) engine::Engine::Current().onFrameEnd = nullptr;
    DialogManager = nullptr;
    ScreenManager = nullptr;
    AudioController = nullptr;
    AnalyticsController = nullptr;
    RemoteConfigController = nullptr;
    MaterialController = nullptr;
    SocialHelper = nullptr;
    AdsController = nullptr;
}

float GameController::ScreenRatio() {
    const auto& screen = engine::Engine::Current().screen();
    // The casts come before the division; whole-number division would turn 1080 / 1920 into 0
    // instead of 0.5625.
    return float(screen.width) / float(screen.height);
}

// A 1080 by 1920 screen has the ratio 0.5625 and so already counts as wide; 1080 by 2400, at 0.45,
// does not.
bool GameController::WidePhone() { return ScreenRatio() > 0.56f; }

// Whatever passes this also passes WidePhone: 1536 by 2048 gives 0.75 and is both. Code that tells
// the two apart must test IsIpad first.
bool GameController::IsIpad() { return ScreenRatio() > 0.7f; }

engine::Vector2 GameController::TrulySizeScreen() {
    const auto& screen = engine::Engine::Current().screen();
    const float w = float(screen.width);
    const float h = float(screen.height);
    // Uses the same 0.56 limit as WidePhone, so the two need to change together. A 1536 by 2048
    // screen gives 1440 by 1920, with the height kept; a 1080 by 2400 screen gives 1080 by 2400,
    // with the width kept.
    if (w / h > 0.56f) return {SCREEN_GRAPHIC_HEIGHT * w / h, SCREEN_GRAPHIC_HEIGHT};
    return {SCREEN_GRAPHIC_WIDTH, SCREEN_GRAPHIC_WIDTH * h / w};
}

std::string GameController::LinkGame() const { return _settings->storePageUrl; }

void GameController::SetSettings(std::shared_ptr<const platform::Settings> settings) {
    // Null is ignored, so _settings, which starts as an empty settings object, always points at
    // something and settings() and LinkGame can dereference it unchecked.
    if (settings) _settings = std::move(settings);
}

void GameController::Describe(nlohmann::json& out) const {
    BaseController::Describe(out);
    out["SCREEN_GRAPHIC_WIDTH"] = SCREEN_GRAPHIC_WIDTH;
    out["SCREEN_GRAPHIC_HEIGHT"] = SCREEN_GRAPHIC_HEIGHT;
    // The slots are shown as "path:Type", or as null when empty.
    out["DialogManager"] = inspect::Of(DialogManager);
    out["ScreenManager"] = inspect::Of(ScreenManager);
    out["AudioController"] = inspect::Of(AudioController);
    out["AnalyticsController"] = inspect::Of(AnalyticsController);
    out["RemoteConfigController"] = inspect::Of(RemoteConfigController);
    out["MaterialController"] = inspect::Of(MaterialController);
    out["SocialHelper"] = inspect::Of(SocialHelper);
    out["AdsController"] = inspect::Of(AdsController);
    out["LinkGame"] = LinkGame();
    out["WidePhone"] = WidePhone();
    out["IsIpad"] = IsIpad();
    auto size = TrulySizeScreen();
    out["TrulySizeScreen"] = {size.x, size.y};
}

}  // namespace tessaro
