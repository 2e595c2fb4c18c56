/*
 * Drives the ads controller and its mediation module against a fake SDK that records each call as
 * text, so a test counts what reached the SDK. The fixture puts module and controller on one
 * object and runs a single frame, after which the start-up calls are already recorded. From there
 * a test sets the ready flags, asks for an ad, advances engine time or invokes the SDK's
 * notifications by hand. The player record is shared through Preference, so it is reset before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "fakes.h"
#include "game/core/preference.h"
#include "game/services/ad_mediation_module.h"
#include "game/services/ads_controller.h"

using tessaro::AdsController;
using tessaro::Preference;

namespace {

struct AdsTest : ::testing::Test {
    engine::Engine eng;
    std::shared_ptr<fakes::AdSdk> sdk = std::make_shared<fakes::AdSdk>();
    AdsController* ads = nullptr;
    tessaro::AdMediationModule* module = nullptr;

    void SetUp() override {
        Preference::ResetForTests();
        auto* root = engine::SceneObject::Create("Root");
        module = root->AddComponent<tessaro::AdMediationModule>();
        // Key and fake must be in place before the first frame runs, since the recorded init call
        // carries this key.
        module->_appKeyAndroid = "1a2b3c4d";
        module->SetSdk(sdk);
        ads = root->AddComponent<AdsController>();
        ads->AdMediationModule = module;
        eng.RunFrames(1);
    }
    void TearDown() override { Preference::ResetForTests(); }
    tessaro::DataGame& record() { return Preference::Instance().DataGame; }
};

}  // namespace

TEST_F(AdsTest, ModuleStartsTheSdkAndAsksForAnInterstitial) {
    // An ASSERT, because with fewer than three calls the indexing below would read past the end of
    // the vector.
    ASSERT_GE(sdk->calls.size(), 3u);
    EXPECT_EQ(sdk->calls[0], "init:1a2b3c4d");
    EXPECT_EQ(sdk->calls[1], "validate");
    EXPECT_EQ(sdk->calls[2], "load_inter");
}

TEST_F(AdsTest, FirstInterstitialRightAfterLaunchThenCoolDown) {
    sdk->interReady = true;
    ads->ShowInterstitial();
    EXPECT_EQ(sdk->count("show_inter"), 1);
    EXPECT_TRUE(ads->IsShowInter);
    eng.Advance(10);
    sdk->interReady = true;
    ads->ShowInterstitial();  // 10 s later: held back by the 45 s cool-down
    EXPECT_EQ(sdk->count("show_inter"), 1);
    // 10 + 36 = 46 s since the first show, just past the cool-down. The refused attempt at 10 s
    // must not have restarted it, or only 36 s would count.
    eng.Advance(36);
    ads->ShowInterstitial();
    EXPECT_EQ(sdk->count("show_inter"), 2);
}

TEST_F(AdsTest, NotReadyAsksForALoadWithoutRestartingTheCoolDown) {
    int loads = sdk->count("load_inter");
    ads->ShowInterstitial();
    EXPECT_EQ(sdk->count("load_inter"), loads + 1);
    sdk->interReady = true;
    // No time has passed since the failed attempt, so this show succeeds only if that attempt left
    // the cool-down alone.
    ads->ShowInterstitial();
    EXPECT_EQ(sdk->count("show_inter"), 1);
}

TEST_F(AdsTest, NoAdsBlocksInterstitialsOnly) {
    record().NoAds = true;
    sdk->interReady = sdk->rewardReady = true;
    ads->ShowInterstitial();
    EXPECT_EQ(sdk->count("show_inter"), 0);
    ads->ShowRewarded([] {});
    EXPECT_EQ(sdk->count("show_reward"), 1);
    ads->SetBannerShow(true);
    EXPECT_EQ(sdk->count("load_banner"), 1);
}

TEST_F(AdsTest, RewardRunsOneFrameLaterAndRestartsTheCoolDown) {
    sdk->rewardReady = true;
    int rewards = 0;
    ads->ShowRewarded([&] { ++rewards; });
    EXPECT_FLOAT_EQ(ads->TimeWatchAds, 0);
    sdk->onRewardedVideoRewarded.Invoke({});
    EXPECT_EQ(rewards, 0);  // never inside the SDK's notification
    eng.RunFrames(1);
    EXPECT_EQ(rewards, 1);
    eng.Advance(20);
    sdk->interReady = true;
    // An interstitial right after launch would be allowed, so only the rewarded video can be
    // holding this one back.
    ads->ShowInterstitial();  // 20 s after a revive: nothing
    EXPECT_EQ(sdk->count("show_inter"), 0);
}

TEST_F(AdsTest, NoVideoDropsTheCallback) {
    int rewards = 0;
    ads->ShowRewarded([&] { ++rewards; });
    // A reward notification with no video on show must find no stored callback. Three frames leave
    // room for the one-frame delay of a real reward.
    sdk->onRewardedVideoRewarded.Invoke({});
    eng.RunFrames(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(sdk->count("show_reward"), 0);
}

TEST_F(AdsTest, RemoteZeroLetsEveryBreakShow) {
    // With a limit of zero, one frame between breaks is enough, so three rounds give three shows.
    record().GameConfig.TimeCanWatchAds = 0;
    for (int i = 0; i < 3; ++i) {
        sdk->interReady = true;
        ads->ShowInterstitial();
        eng.RunFrames(1);
    }
    EXPECT_EQ(sdk->count("show_inter"), 3);
}

TEST_F(AdsTest, BannerLoadedOnceThenRedisplayed) {
    ads->SetBannerShow(true);
    EXPECT_EQ(sdk->count("load_banner"), 1);
    sdk->onBannerLoaded.Invoke();
    EXPECT_TRUE(ads->IsLoadBanner());
    EXPECT_EQ(sdk->count("display_banner"), 1);
    ads->SetBannerShow(true);
    EXPECT_EQ(sdk->count("load_banner"), 1);
    // The second request reuses the loaded banner: displays go from 1 to 2 while loads stay at 1.
    EXPECT_EQ(sdk->count("display_banner"), 2);
}

TEST_F(AdsTest, ClosedInterstitialLoadsTheNextAndPassesPause) {
    // Start-up has already asked for a load, so the test compares against the count so far.
    int loads = sdk->count("load_inter");
    sdk->onInterstitialClosed.Invoke();
    EXPECT_EQ(sdk->count("load_inter"), loads + 1);
    eng.SendPause(true);
    eng.SendPause(false);
    EXPECT_EQ(sdk->count("pause"), 1);
    EXPECT_EQ(sdk->count("resume"), 1);
}
