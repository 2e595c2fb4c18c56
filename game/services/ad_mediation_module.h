#pragma once
// A thin adapter over the ad-mediation SDK: starts it, registers for its notifications,
// forwards requests, and runs the caller's callback one frame after an ad pays out or closes,
// so reward code never runs inside the SDK's notification.
#include <functional>
#include <memory>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace platform {
class AdSdk;
}

namespace tessaro {

class AdMediationModule : public engine::Component {
public:
    std::string _appKeyAndroid;  // a setting: 8 hexadecimal digits
    std::string _appKeyIos;      // not passed anywhere
    bool IsLoadBanner = false;

    // The SDK this module talks to; without one no ad is ever ready.
    void SetSdk(std::shared_ptr<platform::AdSdk> sdk) { _sdk = std::move(sdk); }
    platform::AdSdk* sdk() const { return _sdk.get(); }

    void RequestInterstitial();
    bool IsInterReady() const;
    bool IsRewardReady() const;
    void ShowInterstitial(std::function<void()> callback = {});
    void ShowRewarded(std::function<void()> callback);
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    engine::Routine StartRewardRewarded();
    engine::Routine StartRewardInters();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    std::shared_ptr<platform::AdSdk> _sdk;
    std::function<void()> _adCallBackInters;
    std::function<void()> _adCallBackRewarded;
};

}  // namespace tessaro
