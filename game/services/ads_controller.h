#pragma once
// The ad policy the rest of the game calls: interstitials at natural breaks behind the no-ads
// flag and a cool-down, rewarded videos on request, and the banner.
#include <functional>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace tessaro {

class AdMediationModule;

class AdsController : public engine::Component {
public:
    // Empties the root controller's slot if it holds this one.
    ~AdsController() override;

    engine::Ref<tessaro::AdMediationModule> AdMediationModule;
    float TimeWatchAds = 0;  // seconds since the last ad
    bool IsShowInter = false;

    void ShowInterstitial();
    void ShowRewarded(std::function<void()> callback);
    bool IsRewardReady() const;
    bool IsInterReady() const;
    bool AvaiWatchInter() const;
    void SetBannerShow(bool isShow);
    void RequestBanner();
    void DestroyBanner();
    bool IsLoadBanner() const;

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tessaro
