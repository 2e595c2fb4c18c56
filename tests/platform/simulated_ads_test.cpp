/*
 * Runs the simulated ad network on engine time, so loads and countdowns take simulated seconds and
 * the tests wait for none of them. The fixture counts the network's events, and the tests compare
 * those counts with the overlay and banner objects found in the scene. An ad has to finish loading
 * before it is shown, so the steps follow the order load, advance, show, advance, close.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "platform/simulated_ads.h"

namespace {

struct SimulatedAdsTest : ::testing::Test {
    // Declared before the network, so it is destroyed after the fixture lets go of it.
    engine::Engine eng;
    // As the tests below bear out, the settings mean: ads are available, a load takes 1 second, an
    // interstitial counts down 3 seconds and a rewarded video 5.
    std::shared_ptr<platform::SimulatedAdNetwork> net =
        std::make_shared<platform::SimulatedAdNetwork>(platform::SimulatedAdsSettings{true, 1.0f, 3.0f, 5.0f});
    int rewards = 0, interClosed = 0, rewardedClosed = 0, bannerLoads = 0, interReady = 0;
    // The listeners are added before Init, because loading starts with it and an early event would
    // otherwise go uncounted.
    void SetUp() override {
        net->onRewardedVideoRewarded.AddListener([this](platform::AdPlacement) { ++rewards; });
        net->onInterstitialClosed.AddListener([this] { ++interClosed; });
        net->onRewardedVideoClosed.AddListener([this](platform::AdPlacement) { ++rewardedClosed; });
        net->onBannerLoaded.AddListener([this] { ++bannerLoads; });
        net->onInterstitialReady.AddListener([this] { ++interReady; });
        net->Init("1a2b3c4d");
    }
    engine::SceneObject* overlay() { return eng.world().FindPath("AdNetwork/FullScreenAd"); }
};

}  // namespace

TEST_F(SimulatedAdsTest, InterstitialLoadsShowsAndClosesAfterItsCountdown) {
    net->LoadInterstitial();
    EXPECT_FALSE(net->IsInterstitialReady());
    // Just past the 1-second load; the extra tenth absorbs the rounding to whole frames.
    eng.Advance(1.1);
    EXPECT_TRUE(net->IsInterstitialReady());
    EXPECT_EQ(interReady, 1);
    net->ShowInterstitial();
    ASSERT_TRUE(overlay());
    EXPECT_TRUE(overlay()->activeInHierarchy());
    EXPECT_FALSE(eng.world().FindPath("AdNetwork/FullScreenAd/Card/ButtonClose")->activeSelf());
    eng.Advance(3.1);
    EXPECT_TRUE(eng.world().FindPath("AdNetwork/FullScreenAd/Card/ButtonClose")->activeSelf());
    EXPECT_TRUE(net->Close());
    EXPECT_FALSE(overlay()->activeInHierarchy());
    EXPECT_EQ(interClosed, 1);
    // Showing uses the interstitial up; another LoadInterstitial is needed before the next.
    EXPECT_FALSE(net->IsInterstitialReady());
}

TEST_F(SimulatedAdsTest, RewardedPaysAtTheEndOnlyAndEarlyCloseNothing) {
    // Nothing asked for this load: rewarded videos start loading with Init, and again after each
    // close below.
    eng.Advance(1.1);
    ASSERT_TRUE(net->IsRewardedVideoAvailable());
    net->ShowRewardedVideo();
    eng.Advance(2);
    // Two of the five seconds have run, so the close event fires without a reward.
    net->Close();  // early
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(rewardedClosed, 1);
    eng.Advance(1.1);
    net->ShowRewardedVideo();
    eng.Advance(5.1);
    // Paid when the five seconds are over, while the ad is still open; closing is a separate step.
    EXPECT_EQ(rewards, 1);
    net->Close();
    eng.Advance(1.1);
    net->ShowRewardedVideo();
    net->Finish();  // the driver's shortcut
    EXPECT_EQ(rewards, 2);
}

TEST_F(SimulatedAdsTest, NoFillMeansNothingLoads) {
    // Set before any load has ended, so the rewarded video begun by Init comes to nothing as well.
    net->SetFill(false);
    net->LoadInterstitial();
    net->LoadBanner(platform::BannerPosition::Bottom);
    eng.Advance(2);
    EXPECT_FALSE(net->IsInterstitialReady());
    EXPECT_FALSE(net->IsRewardedVideoAvailable());
    EXPECT_EQ(bannerLoads, 0);
    net->SetFill(true);
    net->LoadBanner(platform::BannerPosition::Bottom);
    eng.Advance(1.1);
    EXPECT_EQ(bannerLoads, 1);
    net->DisplayBanner();
    EXPECT_TRUE(eng.world().FindPath("AdNetwork/Banner")->activeSelf());
    eng.Advance(1.1);
    net->ShowRewardedVideo();  // a full-screen ad covers the banner
    EXPECT_GT(eng.world().FindPath("AdNetwork/FullScreenAd")->GetSiblingIndex(),
              eng.world().FindPath("AdNetwork/Banner")->GetSiblingIndex());
}

TEST_F(SimulatedAdsTest, ItAsksForAFrameWhenALoadEndsOrTheCountdownTextChangesAndNoneAtRest) {
    eng.Advance(6.0);  // past the loads that start with the network
    // Clears wakes left by the first loads, so the one checked below belongs to the new load.
    eng.TakeWake();
    EXPECT_FALSE(net->SecondsUntilDue()) << "nothing loading, nothing shown: a window may sleep";
    net->LoadInterstitial();
    eng.Advance(0.25);
    ASSERT_TRUE(net->SecondsUntilDue());
    // 0.25 of the 1-second load has passed, which leaves 0.75.
    EXPECT_NEAR(*net->SecondsUntilDue(), 0.75, 0.02);
    EXPECT_TRUE(eng.TakeWake()) << "asked of the frame loop by the network's driver";
    eng.Advance(1.0);
    net->ShowInterstitial();
    eng.Advance(0.4);
    ASSERT_TRUE(net->SecondsUntilDue());
    // 0.4 of the 3 seconds have passed, so 2.6 remain and the next whole second, 2, is 0.6 away.
    EXPECT_NEAR(*net->SecondsUntilDue(), 0.6, 0.05) << "the next whole second of the countdown";
    eng.Advance(3.0);
    EXPECT_FALSE(net->SecondsUntilDue()) << "the countdown is over: the close button waits for a tap";
}

TEST(SimulatedAdsBanner, RestsOnTheSafeAreasBottomEdgeAboveTheHomeBar) {
    engine::Engine eng;
    // A tall phone: a home bar of 102 pixels at the bottom, a notch of 96 at the top.
    engine::HeadlessBackend backend(eng, {1080, 2340, engine::Rect{0, 102, 1080, 2142}});
    auto net = std::make_shared<platform::SimulatedAdNetwork>(platform::SimulatedAdsSettings{true, 0.1f, 3.0f, 5.0f});
    net->Init("1a2b3c4d");
    net->LoadBanner(platform::BannerPosition::Bottom);
    backend.Advance(0.2);
    net->DisplayBanner();
    backend.Advance(0.1);
    // The safe area's y counts from the bottom of the screen and ScreenRect's from the top, so the
    // gap is the height 2340 less the banner's lower edge.
    auto bottomGap = [&] {
        auto r = backend.view().ScreenRect(eng.world().FindPath("AdNetwork/Banner"));
        return r ? 2340.0f - (r->y + r->height) : -1.0f;
    };
    EXPECT_NEAR(bottomGap(), 102, 1) << "the banner's bottom edge is the safe area's";
    // The inset goes (the bar hides, the phone turns): the banner follows.
    eng.screen().safeArea = engine::Rect{0, 0, 1080, 2244};
    backend.Advance(0.1);
    EXPECT_NEAR(bottomGap(), 0, 1);
}
