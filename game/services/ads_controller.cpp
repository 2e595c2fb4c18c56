/*
 * Decides when an ad may be shown and leaves the showing to AdMediationModule. TimeWatchAds grows
 * with each frame and is set to zero by either kind of ad, so a rewarded video also delays the
 * next interstitial. The no-ads flag and the cool-down hold back interstitials only.
 */
#include "game/services/ads_controller.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/services/ad_mediation_module.h"

namespace tessaro {

AdsController::~AdsController() {
    if (GameController::AdsController == this) GameController::AdsController = nullptr;
}

namespace {
DataGame& Record() { return Preference::Instance().DataGame; }
}  // namespace

void AdsController::Start() {
    // The first break after launch is not held back by the cool-down.
    TimeWatchAds = Record().GameConfig.TimeCanWatchAds;
}

void AdsController::Update() { TimeWatchAds += engine::Time::deltaTime(); }

// If TimeCanWatchAds is 30, Start sets the timer to 30 and the first check passes; after an ad it
// restarts at 0 and passes again 30 seconds later.
bool AdsController::AvaiWatchInter() const { return TimeWatchAds >= Record().GameConfig.TimeCanWatchAds; }

void AdsController::ShowInterstitial() {
    if (Record().NoAds) return;
    if (!AvaiWatchInter()) return;
    if (!AdMediationModule) return;
    if (!AdMediationModule->IsInterReady()) {
        AdMediationModule->RequestInterstitial();  // the next break tries again
        return;
    }
    // The cool-down restarts when the ad is asked for, not when it closes.
    TimeWatchAds = 0;
    IsShowInter = true;
    AdMediationModule->ShowInterstitial();
}

// When no video is ready the call returns without running or keeping the callback, so callers
// should check IsRewardReady before offering a reward.
void AdsController::ShowRewarded(std::function<void()> callback) {
    if (!AdMediationModule || !AdMediationModule->IsRewardReady()) return;
    IsShowInter = true;
    AdMediationModule->ShowRewarded(std::move(callback));
    TimeWatchAds = 0;
}

bool AdsController::IsRewardReady() const { return AdMediationModule && AdMediationModule->IsRewardReady(); }
bool AdsController::IsInterReady() const { return AdMediationModule && AdMediationModule->IsInterReady(); }

void AdsController::SetBannerShow(bool isShow) {
    if (!AdMediationModule) return;
    if (!isShow) {
        AdMediationModule->HideBanner();
        return;
    }
    // A banner that has loaded once is simply displayed again; otherwise the load is started and
    // the module shows the banner when it arrives.
    if (AdMediationModule->IsLoadBanner)
        AdMediationModule->ShowBanner();
    else
        AdMediationModule->LoadBanner();
}

void AdsController::RequestBanner() {
    if (AdMediationModule) AdMediationModule->LoadBanner();
}
// Only hides the banner: IsLoadBanner stays set, so a later SetBannerShow(true) displays it
// without a new load.
void AdsController::DestroyBanner() {
    if (AdMediationModule) AdMediationModule->HideBanner();
}
bool AdsController::IsLoadBanner() const { return AdMediationModule && AdMediationModule->IsLoadBanner; }

void AdsController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["AdMediationModule"] = AdMediationModule ? nlohmann::json(AdMediationModule->object()->Path()) : nlohmann::json(nullptr);
    out["TimeWatchAds"] = TimeWatchAds;
    out["IsShowInter"] = IsShowInter;
    out["AvaiWatchInter"] = AvaiWatchInter();
}

}  // namespace tessaro
