/*
 * Replaces the game's audio, ads, analytics and dialog services with objects that record what is
 * asked of them. InstallServiceFakes builds them in the scene, points GameController's static
 * pointers at them and routes their hooks into one shared record, which Calls exposes. A rewarded
 * ad does not pay at once: its callback waits in the record until PayReward runs it.
 */
#include "service_fakes.h"

#include <memory>

#include "engine/scene/scene_object.h"
#include "game/board/win_fireworks.h"
#include "game/core/game_controller.h"
#include "game/services/ads_controller.h"
#include "game/services/analytics_controller.h"
#include "game/services/audio_controller.h"
#include "game/ui/dialog_manager.h"

namespace tessaro::testing {
namespace {

ServiceCalls calls;

class CountingGift : public DialogFreeGift {
public:
    void Show() override { ++calls.giftShown; }
};
class CountingPause : public DialogPause {
public:
    void Show() override { ++calls.pauseShown; }
};

}  // namespace

ServiceCalls& Calls() { return calls; }

void PayReward() {
    // The callback is moved out and the slot cleared before it runs, so a reward that asks for
    // another ad keeps its new callback, and a second PayReward without a new request does
    // nothing.
    auto reward = std::move(calls.pendingReward);
    calls.pendingReward = nullptr;
    if (reward) reward();
}

void InstallServiceFakes(engine::Engine&) {
    // Counts and any unpaid reward from an earlier install are discarded here; RemoveServiceFakes
    // leaves them readable.
    calls = ServiceCalls{};
    auto* services = engine::SceneObject::Create("Services");
    auto* audio = services->AddComponent<AudioController>();
    auto* ads = services->AddComponent<AdsController>();
    auto* analytics = services->AddComponent<AnalyticsController>();
    auto* dialogs = services->AddComponent<DialogManager>();
    dialogs->gift = engine::SceneObject::Create("Gift", services)->AddComponent<CountingGift>();
    dialogs->pause = engine::SceneObject::Create("Pause", services)->AddComponent<CountingPause>();
    audio->onHaptic = [] { ++calls.haptics; };
    audio->onSound = [](const std::string& s) { calls.sounds.push_back(s); };
    analytics->onEvent = [](const std::string& e) { calls.events.push_back(e); };
    ads->onInterstitial = [] { ++calls.interstitials; };
    ads->onRewarded = [](std::function<void()> cb) {
        ++calls.rewardedAsked;
        calls.pendingReward = std::move(cb);
    };
    ads->onBanner = [](bool shown) { calls.banner = shown; };
    GameController::AudioController = audio;
    GameController::AdsController = ads;
    GameController::AnalyticsController = analytics;
    GameController::DialogManager = dialogs;
}

void RemoveServiceFakes() {
    // Only the pointers are cleared; the Services object itself is not destroyed here.
    GameController::AudioController = nullptr;
    GameController::AdsController = nullptr;
    GameController::AnalyticsController = nullptr;
    GameController::DialogManager = nullptr;
}

engine::Sprite FakeSprite(const std::string& path) {
    auto data = std::make_shared<engine::SpriteData>();
    data->path = path;
    data->width = data->height = 100;
    return data;
}

}  // namespace tessaro::testing
