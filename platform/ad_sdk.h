/*
 * Defines the interface through which the game asks for ads and hears what became of them.
 * Requests go in through virtual methods that return no result; outcomes come back through the
 * public signals, which an implementation raises and the game listens to. The two Is... queries
 * are the exception and answer at once.
 */
#pragma once
// The ad-mediation SDK as the game sees it. Notifications arrive on the main thread, through the
// frame loop, never from another thread.
#include <string>

#include "engine/core/signal.h"

namespace platform {

// Travels with the opened, closed and rewarded signals of a rewarded video.
struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

struct AdError {
    int code = 0;
    std::string description;
};

enum class BannerPosition { Bottom, Top };

class AdSdk {
public:
    // Virtual so that an implementation can be destroyed through an AdSdk pointer.
    virtual ~AdSdk() = default;

    virtual void Init(const std::string& appKey) = 0;
    virtual void ValidateIntegration() = 0;
    // The outcome arrives as onInterstitialReady or onInterstitialLoadFailed.
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    // Rewarded videos have no load call here: readiness is asked for, or announced by
    // onRewardedVideoAvailabilityChanged.
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadBanner(BannerPosition position) = 0;  // the adaptive size the SDK offers
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // Rewarded video notifications.
    engine::Signal<AdPlacement> onRewardedVideoOpened;
    engine::Signal<AdPlacement> onRewardedVideoClosed;
    engine::Signal<bool> onRewardedVideoAvailabilityChanged;
    engine::Signal<> onRewardedVideoStarted;
    engine::Signal<> onRewardedVideoEnded;
    // The reward has a signal of its own, so closing or ending a video is not by itself a reason
    // to pay out.
    engine::Signal<AdPlacement> onRewardedVideoRewarded;
    engine::Signal<AdError> onRewardedVideoShowFailed;
    // Interstitial notifications.
    engine::Signal<> onInterstitialReady;
    engine::Signal<AdError> onInterstitialLoadFailed;
    engine::Signal<> onInterstitialShowSucceeded;
    engine::Signal<AdError> onInterstitialShowFailed;
    engine::Signal<> onInterstitialClicked;
    engine::Signal<> onInterstitialOpened;
    engine::Signal<> onInterstitialClosed;
    // Banner notifications.
    engine::Signal<> onBannerLoaded;
    engine::Signal<AdError> onBannerLoadFailed;
    engine::Signal<> onBannerClicked;
    engine::Signal<> onBannerScreenPresented;
    engine::Signal<> onBannerScreenDismissed;
    engine::Signal<> onBannerLeftApplication;
};

}  // namespace platform
