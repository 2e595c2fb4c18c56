#pragma once
// The game's root object and Play stage as the game builds them, from the shipped layouts and
// levels: the root controller with the dialog manager (on the real dialog templates), the stage
// switcher, the ad policy over an observed ad network, and the real board. Taps are real pointer
// presses on the buttons' screen positions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_runtime.h"
#include "game/board/play_controller.h"
#include "game/core/data_game.h"
#include "game/ui/popup.h"
#include "platform/ad_sdk.h"

namespace tessaro {
class DialogManager;
class DialogPause;
class DialogThemes;
class DialogFreeGift;
class DialogLevels;
class TileItem;
}  // namespace tessaro

namespace dialogs_test {

// An ad network that always has an interstitial and (unless told otherwise) a rewarded video,
// and writes down what it is asked to show.
class ObservedAdNetwork final : public platform::AdSdk {
public:
    bool rewardedAvailable = true;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    // Runs when an interstitial is shown, so a test can see what had happened by then.
    std::function<void()> onInterstitialShown;

    void Init(const std::string&) override {}
    void ValidateIntegration() override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return true; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo() override { ++rewardedShown; }
    void LoadBanner(platform::BannerPosition) override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void OnApplicationPause(bool) override {}

    // The video on screen has been watched to the end.
    void PayOut() { onRewardedVideoRewarded.Invoke(platform::AdPlacement{}); }
};

inline constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=com.example.tessaro";

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A game of `level` past the tutorial, with the board come to rest.
    void StartLevel(int level);

    tessaro::DataGame& Data() const;
    tessaro::DialogManager& Dialogs() const;
    tessaro::DialogPause& Pause() const;
    tessaro::DialogThemes& Themes() const;
    tessaro::DialogFreeGift& FreeGift() const;
    tessaro::DialogLevels& Levels() const;

    // Opens a dialog and lets its opening animation finish.
    void Open(tessaro::Popup& dialog);
    // A press and release at the centre of the button on screen, then one frame.
    void Tap(const engine::Ref<engine::Button>& button);
    void Tap(engine::Button* button);
    static bool Shown(const engine::SceneObject* node);
    static bool Shown(const tessaro::Popup& dialog);

    // Board tiles that can be tapped now.
    std::vector<tessaro::TileItem*> FreeTiles() const;
    // Taps free tiles until the tray holds n tiles with no triple among them.
    void FillTray(int n);

    engine::Engine eng;
    std::unique_ptr<engine::UiRuntime> ui;
    std::shared_ptr<ObservedAdNetwork> ads;
    tessaro::PlayController* play = nullptr;
};

}  // namespace dialogs_test
