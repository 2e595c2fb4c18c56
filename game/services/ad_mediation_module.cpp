/*
 * Connects the ad SDK's notifications to this component and passes load and show requests on to
 * the SDK. A show stores the caller's callback, starts the ad and logs an analytics event; the
 * reward or closed notification later starts a routine that runs the stored callback. An
 * interstitial has to be loaded before it can be shown, so one is requested at start-up and again
 * after each close. Without an SDK the requests do nothing and both ready checks return false.
 */
#include "game/services/ad_mediation_module.h"

#include <nlohmann/json.hpp>

#include "game/core/game_controller.h"
#include "game/services/analytics_controller.h"
#include "platform/ad_sdk.h"

namespace tessaro {

void AdMediationModule::Start() {
    if (!_sdk) return;
    platform::AdSdk& sdk = *_sdk;
    sdk.Init(_appKeyAndroid);
    sdk.ValidateIntegration();
    // The listeners stay registered with the SDK and may be called after this component is gone,
    // so they hold an engine reference and test it instead of capturing this.
    engine::Ref<AdMediationModule> self(this);

    // Rewarded video: only the reward does something.
    sdk.onRewardedVideoOpened.AddListener([](platform::AdPlacement) {});
    sdk.onRewardedVideoClosed.AddListener([](platform::AdPlacement) {});
    sdk.onRewardedVideoAvailabilityChanged.AddListener([](bool) {});
    sdk.onRewardedVideoStarted.AddListener([] {});
    sdk.onRewardedVideoEnded.AddListener([] {});
    sdk.onRewardedVideoRewarded.AddListener([self](platform::AdPlacement) {
        if (self) self->StartCoroutine(self->StartRewardRewarded());
    });
    sdk.onRewardedVideoShowFailed.AddListener([](platform::AdError) {});

    // Interstitial: a closed one asks for the next, then runs the caller's callback.
    sdk.onInterstitialReady.AddListener([] {});
    sdk.onInterstitialLoadFailed.AddListener([](platform::AdError) {});
    sdk.onInterstitialShowSucceeded.AddListener([] {});
    sdk.onInterstitialShowFailed.AddListener([](platform::AdError) {});
    sdk.onInterstitialClicked.AddListener([] {});
    sdk.onInterstitialOpened.AddListener([] {});
    sdk.onInterstitialClosed.AddListener([self] {
        if (!self) return;
        self->RequestInterstitial();
        self->StartCoroutine(self->StartRewardInters());
    });

    // Comes after the interstitial listeners are in place, so none of this first request's
    // notifications can be missed.
    RequestInterstitial();

    // A finished load shows the banner at once, so a caller needs LoadBanner alone; the flag lets
    // AdsController display it later without a second load.
    sdk.onBannerLoaded.AddListener([self] {
        if (!self) return;
        self->IsLoadBanner = true;
        self->ShowBanner();
    });
    sdk.onBannerLoadFailed.AddListener([](platform::AdError) {});
    sdk.onBannerClicked.AddListener([] {});
    sdk.onBannerScreenPresented.AddListener([] {});
    sdk.onBannerScreenDismissed.AddListener([] {});
    sdk.onBannerLeftApplication.AddListener([] {});
}

void AdMediationModule::RequestInterstitial() {
    if (_sdk) _sdk->LoadInterstitial();
}
bool AdMediationModule::IsInterReady() const { return _sdk && _sdk->IsInterstitialReady(); }
bool AdMediationModule::IsRewardReady() const { return _sdk && _sdk->IsRewardedVideoAvailable(); }

// With no ad ready the callback is dropped, neither stored nor run. It is stored before the show
// call, so even a close notified during that call finds it.
void AdMediationModule::ShowInterstitial(std::function<void()> callback) {
    if (!IsInterReady()) return;
    _adCallBackInters = std::move(callback);
    _sdk->ShowInterstitial();
    if (auto* analytics = GameController::AnalyticsController) analytics->LogInterEvent();
}

// The callback runs only on the reward notification; closing the video early pays nothing and
// leaves it stored until the next show overwrites it.
void AdMediationModule::ShowRewarded(std::function<void()> callback) {
    if (!IsRewardReady()) return;
    _adCallBackRewarded = std::move(callback);
    _sdk->ShowRewardedVideo();
    if (auto* analytics = GameController::AnalyticsController) analytics->LogRewardEvent();
}

void AdMediationModule::LoadBanner() {
    if (_sdk) _sdk->LoadBanner(platform::BannerPosition::Bottom);
}
void AdMediationModule::ShowBanner() {
    if (_sdk) _sdk->DisplayBanner();
}
void AdMediationModule::HideBanner() {
    if (_sdk) _sdk->HideBanner();
}

engine::Routine AdMediationModule::StartRewardRewarded() {
    co_await engine::NextFrame{};
    if (_adCallBackRewarded) _adCallBackRewarded();  // kept: the next show replaces it
}

engine::Routine AdMediationModule::StartRewardInters() {
    co_await engine::NextFrame{};
    // The default argument of ShowInterstitial stores an empty function, and calling an empty
    // std::function throws, hence the test.
    if (_adCallBackInters) _adCallBackInters();
}

void AdMediationModule::OnApplicationPause(bool paused) {
    if (_sdk) _sdk->OnApplicationPause(paused);
}

void AdMediationModule::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["IsLoadBanner"] = IsLoadBanner;
    out["_appKeyAndroid"] = _appKeyAndroid.empty() ? "" : "********";  // a key is never shown
    out["sdk"] = _sdk != nullptr;
}

}  // namespace tessaro
