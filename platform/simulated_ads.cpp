/*
 * Plays an ad network inside the engine: loads are timers that end in a ready or a no-fill
 * callback, and an ad on screen is a countdown drawn on an overlay. Init builds that overlay,
 * whose root carries the component that calls Tick each frame, so loads move only after it unless
 * a caller ticks by hand. Load calls just arm a timer, and the outcome is reported later from
 * Tick. Show calls use up the ready flag and report the opening at once; Close reports the end,
 * whether the overlay's button or a caller asked for it.
 */
#include "platform/simulated_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/runtime/service_log.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace platform {
namespace {

constexpr int kOverlaySortingOrder = 1000;  // above every screen and dialog of the game

// Ticks the network every frame on real time; lives on the overlay's root object.
class AdNetworkDriver final : public engine::Component {
public:
    // Weak, so the overlay does not keep its network alive; once the network is gone, Update does
    // nothing.
    std::weak_ptr<SimulatedAdNetwork> network;

protected:
    void Update() override {
        if (auto n = network.lock()) {
            // Unscaled time keeps ads running while the game's time scale is zero. The due time is
            // asked after the tick, so it reflects this frame's progress.
            n->Tick(engine::Time::unscaledDeltaTime());
            n->FitBanner();
            if (auto due = n->SecondsUntilDue()) engine::Engine::Current().WakeWithin(*due);
        }
    }
};

engine::SceneObject* Node(const char* name, engine::SceneObject* parent, engine::Vector2 amin, engine::Vector2 amax,
                          engine::Vector2 pos, engine::Vector2 size) {
    return engine::RectTransform::CreateNode(name, parent, amin, amax, pos, size);
}

engine::Text* Label(engine::SceneObject* o, const std::string& text, int size, engine::Color c) {
    auto* t = o->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(c);
    return t;
}

}  // namespace

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The network can outlive the engine, and then there is no scene left to destroy the root in.
    if (engine::Engine::HasCurrent() && root_) engine::Destroy(root_.get());
}

void SimulatedAdNetwork::Log(const std::string& name) const { engine::ServiceLog::Record("ads", name); }

void SimulatedAdNetwork::Init(const std::string& appKey) {
    started_ = true;
    EnsureOverlay();
    // Only the presence of a key is recorded, not the key itself.
    engine::ServiceLog::Record("ads", "init", {{"hasKey", !appKey.empty()}});
    // Rewarded videos load by themselves once the SDK runs.
    rewardLoading_ = true;
    rewardLoadLeft_ = settings_.loadSeconds;
}

void SimulatedAdNetwork::ValidateIntegration() { Log("validate_integration"); }

void SimulatedAdNetwork::LoadInterstitial() {
    Log("load_interstitial");
    // Repeated calls leave a running timer alone, so they cannot postpone the load.
    if (interReady_ || interLoading_) return;
    interLoading_ = true;
    interLoadLeft_ = settings_.loadSeconds;
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() const { return started_ && rewardReady_; }

void SimulatedAdNetwork::ShowInterstitial() {
    // Also refused while another ad is on screen; a loaded interstitial then stays ready for a
    // later call.
    if (!interReady_ || showing()) {
        onInterstitialShowFailed.Invoke(AdError{1, "no interstitial ready"});
        return;
    }
    // Cleared before the callbacks, so a listener that calls LoadInterstitial on opening really
    // starts the next load.
    interReady_ = false;
    Log("show_interstitial");
    ShowOverlay(Showing::Interstitial);
    onInterstitialOpened.Invoke();
    onInterstitialShowSucceeded.Invoke();
}

void SimulatedAdNetwork::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable() || showing()) {
        onRewardedVideoShowFailed.Invoke(AdError{1, "no rewarded video available"});
        return;
    }
    rewardReady_ = false;
    // Listeners hear that the video is no longer available before they hear that it opened.
    onRewardedVideoAvailabilityChanged.Invoke(false);
    Log("show_rewarded");
    ShowOverlay(Showing::Rewarded);
    onRewardedVideoOpened.Invoke(AdPlacement{"DefaultRewardedVideo", "Reward", 1});
    onRewardedVideoStarted.Invoke();
}

void SimulatedAdNetwork::LoadBanner(BannerPosition) {
    Log("load_banner");
    if (bannerLoaded_ || bannerLoading_) return;
    bannerLoading_ = true;
    bannerLoadLeft_ = settings_.loadSeconds;
}

void SimulatedAdNetwork::DisplayBanner() {
    // A request made before the load ends is dropped, not remembered; call again after
    // onBannerLoaded.
    if (!bannerLoaded_) return;
    bannerShown_ = true;
    Log("display_banner");
    if (banner_) banner_->SetActive(true);
}

void SimulatedAdNetwork::HideBanner() {
    bannerShown_ = false;
    Log("hide_banner");
    // The banner stays loaded, so DisplayBanner can bring it back without another load.
    if (banner_) banner_->SetActive(false);
}

void SimulatedAdNetwork::SetFill(bool fill) {
    // Loads under way keep their timers; the fill is read when each one ends.
    settings_.fill = fill;
    engine::ServiceLog::Record("ads", "fill", {{"fill", fill}});
    if (!fill) {
        // Without fill nothing stays available.
        if (rewardReady_) onRewardedVideoAvailabilityChanged.Invoke(false);
        interReady_ = rewardReady_ = false;
    } else if (started_ && !rewardReady_ && !rewardLoading_) {
        // Rewarded videos have no load call, so this restarts them after a no-fill. With zero
        // seconds left, the load ends on the next running Tick instead of after loadSeconds.
        rewardLoading_ = true;
        rewardLoadLeft_ = 0;
    }
}

bool SimulatedAdNetwork::Finish() {
    if (!showing()) return false;
    countdown_ = 0;
    // With the countdown already at zero, Tick sees nothing running; the step of exactly zero is
    // what lets it reach the payout. The ad stays on screen until Close.
    Tick(0);
    return true;
}

bool SimulatedAdNetwork::Close() {
    if (!showing()) return false;
    // Kept because HideOverlay resets showing_. Hiding comes before the callbacks, so listeners
    // already find no ad showing.
    Showing kind = showing_;
    HideOverlay();
    if (kind == Showing::Interstitial) {
        Log("interstitial_closed");
        onInterstitialClosed.Invoke();
    } else {
        Log(rewardPaid_ ? "rewarded_closed" : "rewarded_closed_early");
        onRewardedVideoEnded.Invoke();
        onRewardedVideoClosed.Invoke(AdPlacement{"DefaultRewardedVideo", "Reward", 1});
        // An interstitial gets no such reload: the game has to call LoadInterstitial again.
        rewardLoading_ = true;  // the next video starts loading
        rewardLoadLeft_ = settings_.loadSeconds;
    }
    return true;
}

void SimulatedAdNetwork::Tick(float dt) {
    if (paused_) return;
    // With 1.0 second to load, steps of 0.6 leave 0.4 and then -0.2, which ends the load. The
    // loading flag is cleared before the outcome is reported, so a listener can ask for a new load
    // from inside the failure callback.
    auto finishLoad = [&](bool& loading, float& left, auto&& loaded, auto&& failed) {
        if (!loading) return;
        left -= dt;
        if (left > 0) return;
        loading = false;
        settings_.fill ? loaded() : failed();
    };
    finishLoad(interLoading_, interLoadLeft_,
               [&] { interReady_ = true; Log("interstitial_ready"); onInterstitialReady.Invoke(); },
               [&] { Log("interstitial_no_fill"); onInterstitialLoadFailed.Invoke(AdError{509, "no fill"}); });
    finishLoad(rewardLoading_, rewardLoadLeft_,
               [&] { rewardReady_ = true; onRewardedVideoAvailabilityChanged.Invoke(true); },
               [&] { onRewardedVideoAvailabilityChanged.Invoke(false); });
    finishLoad(bannerLoading_, bannerLoadLeft_,
               [&] { bannerLoaded_ = true; Log("banner_loaded"); onBannerLoaded.Invoke(); },
               [&] { Log("banner_no_fill"); onBannerLoadFailed.Invoke(AdError{509, "no fill"}); });

    if (showing()) {
        // Once the countdown has reached zero, later frames skip the block and the texts are not
        // set again. rewardPaid_ keeps a repeated Finish from paying twice.
        const bool wasRunning = countdown_ > 0;
        countdown_ = std::max(0.0f, countdown_ - dt);
        if (wasRunning || dt == 0) {
            if (countdown_ <= 0 && showing_ == Showing::Rewarded && !rewardPaid_) {
                rewardPaid_ = true;
                Log("rewarded_paid");
                onRewardedVideoRewarded.Invoke(AdPlacement{"DefaultRewardedVideo", "Reward", 1});
            }
            // A listener may have closed the ad during the payout; showing_ is then None and this
            // changes nothing.
            UpdateOverlayTexts();
        }
    }
}

std::optional<double> SimulatedAdNetwork::SecondsUntilDue() const {
    if (paused_) return std::nullopt;
    // Holds the nearest of the running timers. For a countdown of 2.3 the text says 3 and turns to
    // 2 at 2.0, so the wait is 2.3 - (3 - 1) = 0.3 seconds.
    std::optional<double> due;
    auto sooner = [&](bool running, float left) {
        if (running && (!due || left < *due)) due = std::max(0.0f, left);
    };
    sooner(interLoading_, interLoadLeft_);
    sooner(rewardLoading_, rewardLoadLeft_);
    sooner(bannerLoading_, bannerLoadLeft_);
    // The countdown's text changes at each whole second.
    if (showing() && countdown_ > 0) sooner(true, countdown_ - (std::ceil(countdown_) - 1.0f));
    return due;
}

void SimulatedAdNetwork::FitBanner() {
    if (!banner_ || !engine::Engine::HasCurrent()) return;
    const engine::ScreenState& screen = engine::Engine::Current().screen();
    // A screen without a size would make the divisions below meaningless.
    if (screen.width <= 0 || screen.height <= 0) return;
    const engine::Rect& safe = screen.safeArea;
    const float w = float(screen.width), h = float(screen.height);
    // Both anchors share one height, so they span a line along the safe area's bottom edge: with
    // 100 of 2340 pixels below it, y is about 0.043. The banner's own height comes from its node's
    // size.
    const engine::Vector2 min{safe.x / w, safe.y / h}, max{(safe.x + safe.width) / w, safe.y / h};
    auto* rect = engine::RectTransform::Of(banner_.get());
    // This runs every frame, so the anchors are written only when they have changed.
    if (rect->anchorMin() != min || rect->anchorMax() != max) rect->SetAnchors(min, max);
}

void SimulatedAdNetwork::EnsureOverlay() {
    // Built at most once. Without an engine the references stay null, which is why the other
    // methods test them, and timers and callbacks still work.
    if (root_ || !engine::Engine::HasCurrent()) return;
    auto* root = engine::SceneObject::Create("AdNetwork");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kOverlaySortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetMatchWidthOrHeight(0.5f);
    // weak_from_this needs the network to be owned by a shared_ptr before Init; otherwise the
    // driver gets an empty pointer and never ticks it.
    root->AddComponent<AdNetworkDriver>()->network = weak_from_this();
    root_ = root;

    // Full-screen ad: it swallows every tap but its close button's.
    auto* full = Node("FullScreenAd", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    full->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0x1d2b53, 0.96f));
    auto* card = Node("Card", full, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {860, 1100});
    card->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0xffffff));
    auto* stripe = Node("Stripe", card, {0, 1}, {1, 1}, {0, -130}, {0, 260});
    stripe->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0xff7a45));
    title_ = Label(Node("Title", card, {0.5f, 1}, {0.5f, 1}, {0, -130}, {800, 160}), "", 64, engine::Color::white());
    Label(Node("Body", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {780, 300}), "Your ad could be here", 48,
          engine::Color::Hex(0x1d2b53));
    countdownText_ = Label(Node("Countdown", card, {0.5f, 0}, {0.5f, 0}, {0, 330}, {780, 120}), "", 52,
                           engine::Color::Hex(0x5f6b8a));
    auto* closeNode = Node("ButtonClose", card, {0.5f, 0}, {0.5f, 0}, {0, 150}, {420, 130});
    closeNode->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0x2fbf71));
    close_ = closeNode->AddComponent<engine::Button>();
    closeLabel_ = Label(Node("Label", closeNode, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Close", 54, engine::Color::white());
    std::weak_ptr<SimulatedAdNetwork> weak = weak_from_this();
    // A strong pointer here would form a cycle: the network's own button would keep it alive.
    close_->onClick.AddListener([weak] {
        if (auto n = weak.lock()) n->Close();
    });
    full->SetActive(false);
    full_ = full;

    auto* banner = Node("Banner", root, {0, 0}, {1, 0}, {0, 75}, {0, 150});
    banner->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0x26324f));
    Label(Node("Label", banner, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Advertisement", 44, engine::Color::Hex(0xdfe6ff));
    banner->SetActive(false);
    banner_ = banner;
    FitBanner();
}

void SimulatedAdNetwork::ShowOverlay(Showing kind) {
    // Builds the overlay now if no engine was running at Init.
    EnsureOverlay();
    showing_ = kind;
    // Payment is tracked per showing, so each video can pay once.
    rewardPaid_ = false;
    countdown_ = kind == Showing::Interstitial ? settings_.interstitialSeconds : settings_.rewardedSeconds;
    if (full_) {
        full_->SetActive(true);
        full_->SetAsLastSibling();  // above the banner
    }
    UpdateOverlayTexts();
}

void SimulatedAdNetwork::HideOverlay() {
    showing_ = Showing::None;
    if (full_) full_->SetActive(false);
}

void SimulatedAdNetwork::UpdateOverlayTexts() {
    // The texts and the button are created together, so title_ answers for all of them.
    if (!title_) return;
    // Rounded up, so 0.2 seconds left still reads 1, and zero, which reveals an interstitial's
    // close button, comes only when the countdown is over.
    const int secs = int(std::ceil(countdown_));
    if (showing_ == Showing::Interstitial) {
        title_->SetText("Advertisement");
        countdownText_->SetText(secs > 0 ? "You can close it in " + std::to_string(secs) : "");
        close_->object()->SetActive(secs <= 0);
        closeLabel_->SetText("Close");
    } else if (showing_ == Showing::Rewarded) {
        title_->SetText("Rewarded video");
        countdownText_->SetText(secs > 0 ? "Reward in " + std::to_string(secs) : "Reward earned!");
        close_->object()->SetActive(true);  // closing early pays nothing
        closeLabel_->SetText(secs > 0 ? "Skip" : "Close");
    }
}

}  // namespace platform
