#pragma once
// Our own ad network for desktop runs: the mediation SDK's behaviour with a settable fill and
// load time, drawing real overlays — a full-screen interstitial whose close button appears after
// a short countdown, a rewarded video that pays out when its countdown ends (closing it early
// pays nothing), and a banner strip at the bottom of the screen. Everything it reports reaches
// the game on the main thread, from the frame loop.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "platform/ad_sdk.h"

namespace engine {
class SceneObject;
class Text;
class Button;
}  // namespace engine

namespace platform {

struct SimulatedAdsSettings {
    bool fill = true;
    float loadSeconds = 1.0f;        // time to load an ad
    float interstitialSeconds = 3.0f;  // before the close button shows
    float rewardedSeconds = 5.0f;    // countdown of a rewarded video
};

class SimulatedAdNetwork final : public AdSdk, public std::enable_shared_from_this<SimulatedAdNetwork> {
public:
    explicit SimulatedAdNetwork(SimulatedAdsSettings settings) : settings_(settings) {}
    ~SimulatedAdNetwork() override;

    void Init(const std::string& appKey) override;
    void ValidateIntegration() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interReady_; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    void LoadBanner(BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }

    // Steering, for QA and the automation driver.
    void SetFill(bool fill);
    bool fill() const { return settings_.fill; }
    // Ends the running ad's countdown at once (a rewarded video pays out).
    bool Finish();
    // Closes the ad on screen (before the countdown ends a rewarded video pays nothing).
    bool Close();
    bool showing() const { return showing_ != Showing::None; }
    bool started() const { return started_; }

    // Advances loads and countdowns; the network's driver component calls it every frame.
    void Tick(float realDelta);
    // Real seconds until a load ends or the countdown's text changes; nothing while idle.
    std::optional<double> SecondsUntilDue() const;
    // Keeps the banner on the safe area's bottom edge (above a phone's home bar), across its
    // width; the network's driver component calls it every frame.
    void FitBanner();

private:
    enum class Showing { None, Interstitial, Rewarded };
    void EnsureOverlay();
    void ShowOverlay(Showing kind);
    void HideOverlay();
    void UpdateOverlayTexts();
    void Log(const std::string& name) const;

    SimulatedAdsSettings settings_;
    bool started_ = false;
    bool paused_ = false;
    bool interLoading_ = false, interReady_ = false;
    float interLoadLeft_ = 0;
    bool rewardLoading_ = false, rewardReady_ = false;
    float rewardLoadLeft_ = 0;
    bool bannerLoading_ = false, bannerLoaded_ = false, bannerShown_ = false;
    float bannerLoadLeft_ = 0;
    Showing showing_ = Showing::None;
    float countdown_ = 0;
    bool rewardPaid_ = false;

    engine::Ref<engine::SceneObject> root_, full_, banner_;
    engine::Ref<engine::Text> title_, countdownText_, closeLabel_;
    engine::Ref<engine::Button> close_;
};

}  // namespace platform
