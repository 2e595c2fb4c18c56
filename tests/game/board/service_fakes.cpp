#include "service_fakes.h"

#include <memory>

#include "engine/runtime/engine.h"
#include "engine/audio/audio.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_controller.h"
#include "game/services/ad_mediation_module.h"
#include "game/services/ads_controller.h"
#include "game/services/analytics_controller.h"
#include "game/services/audio_controller.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/popup.h"
#include "platform/ad_sdk.h"
#include "platform/analytics_sdk.h"
#include "platform/haptics.h"

namespace tessaro::testing {
namespace {

ServiceCalls calls;

constexpr const char* PAUSE_TEMPLATE = "Test/DialogPause";
constexpr const char* GIFT_TEMPLATE = "Test/DialogFreeGift";
constexpr const char* SOUNDS[] = {"ss_tile_clean", "eff_connect_finish", "lose", "ss_taptile"};

// A dialog of the given kind that only counts its openings (its own controls stay unbound).
template <class Kind>
class CountingDialog : public Kind {
public:
    // Set by the template only after AddComponent returns, hence the null check in Show.
    int* shown = nullptr;
    void Show() override {
        if (shown) ++*shown;
    }

protected:
    void Start() override {}
};

// The lambda keeps the raw counter pointer for as long as the template stays registered, so the
// counter must outlive it; the fields of the file-wide record do.
template <class Kind>
void RegisterCountingDialog(const char* path, int* counter) {
    engine::Resources::RegisterTemplate(path, [counter](engine::SceneObject* parent) {
        auto* o = engine::SceneObject::Create("Dialog", parent);
        o->AddComponent<CountingDialog<Kind>>()->shown = counter;
        return o;
    });
}

// An ad network that always has an interstitial and, when asked to, a rewarded video.
class RecordingAdSdk final : public platform::AdSdk {
public:
    void Init(const std::string&) override {}
    void ValidateIntegration() override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return true; }
    void ShowInterstitial() override { ++calls.interstitials; }
    // Read from the record at each query, so a test can switch the video off or on after
    // installing.
    bool IsRewardedVideoAvailable() const override { return calls.rewardedAvailable; }
    void ShowRewardedVideo() override { ++calls.rewardedShown; }
    void LoadBanner(platform::BannerPosition) override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void OnApplicationPause(bool) override {}
};

// Every LogEvent overload ends in Record, which keeps the name and drops the parameters.
class RecordingAnalytics final : public platform::AnalyticsSdk {
public:
    void LogEvent(const std::string& name) override { Record(name); }
    void LogEvent(const std::string& name, const std::string&, double) override { Record(name); }
    void LogEvent(const std::string& name, const std::string&, const std::string&) override { Record(name); }
    void LogEvent(const std::string& name, const std::vector<std::pair<std::string, double>>&) override { Record(name); }
    std::string LoginEventName() const override { return "login"; }

private:
    static void Record(const std::string& name) {
        // rfind with position 0 can match only at the start: "win_game_5" is kept, while "login"
        // is not.
        if (name.rfind("win_game_", 0) == 0) calls.events.push_back(name);
    }
};

class CountingHaptics final : public platform::Haptics {
public:
    void Haptic(platform::HapticType, bool) override { ++calls.haptics; }
};

// Reports every one-shot the audio player plays.
class SoundRecorder final : public engine::AudioDevice {
public:
    int PlayOneShot(const engine::AudioClip& clip, float) override {
        // The path is a resource path without extension, such as "Audios/Effect/lose".
        calls.sounds.push_back(clip->path);
        return 0;
    }
    int PlayLooping(const engine::AudioClip&, float) override { return 1; }
    void SetVolume(int, float) override {}
    void Stop(int) override {}
    bool IsPlaying(int) const override { return false; }
    void PauseAll(bool) override {}
};

// Shared with the mediation module; this second handle lets PayReward raise the SDK's event from
// outside.
std::shared_ptr<RecordingAdSdk> adSdk;

}  // namespace

ServiceCalls& Calls() { return calls; }

// Needs a current engine, since a frame is run even when no SDK is installed and no reward is
// raised.
void PayReward() {
    if (adSdk) adSdk->onRewardedVideoRewarded.Invoke(platform::AdPlacement{"DefaultRewardedVideo", "revive", 1});
    engine::Engine::Current().RunFrames(1);
}

void InstallServiceFakes(const std::filesystem::path& assets) {
    // Assigned in place, so references from Calls() and the dialogs' counter pointers stay valid
    // while the counts return to their defaults.
    calls = ServiceCalls{};
    std::filesystem::create_directories(assets / "Audios" / "Effect");
    const auto shipped = std::filesystem::path(TESSARO_TEST_ASSETS) / "Audios" / "Effect";
    for (const char* name : SOUNDS) {
        // The first extension found wins: with lose.ogg present, lose.wav is not copied. A sound
        // with neither is skipped without an error.
        for (const char* extension : {".ogg", ".wav"}) {
            auto from = shipped / (std::string(name) + extension);
            if (!std::filesystem::exists(from)) continue;
            // Overwriting lets a second install into the same folder succeed instead of throwing.
            std::filesystem::copy_file(from, assets / "Audios" / "Effect" / from.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
            break;
        }
    }
    engine::SetAudioDevice(std::make_shared<SoundRecorder>());

    auto* services = engine::SceneObject::Create("Services");
    auto* audio = services->AddComponent<AudioController>();
    audio->SetHaptics(std::make_shared<CountingHaptics>());
    adSdk = std::make_shared<RecordingAdSdk>();
    auto* module = services->AddComponent<AdMediationModule>();
    module->SetSdk(adSdk);
    auto* ads = services->AddComponent<AdsController>();
    ads->AdMediationModule = module;
    auto* analytics = services->AddComponent<AnalyticsController>();
    analytics->Analytics = std::make_shared<RecordingAnalytics>();
    auto* dialogs = services->AddComponent<DialogManager>();
    dialogs->ParentDialog = engine::SceneObject::Create("Dialogs", services);
    RegisterCountingDialog<DialogPause>(PAUSE_TEMPLATE, &calls.pauseShown);
    RegisterCountingDialog<DialogFreeGift>(GIFT_TEMPLATE, &calls.giftShown);
    dialogs->PauseTemplate = PAUSE_TEMPLATE;
    dialogs->FreeGiftTemplate = GIFT_TEMPLATE;
    // Published last, once each component has its fake device, SDK or templates.
    GameController::AudioController = audio;
    GameController::AdsController = ads;
    GameController::AnalyticsController = analytics;
    GameController::DialogManager = dialogs;
}

// The record is left alone, so counts can still be read until the next install.
void RemoveServiceFakes() {
    GameController::AudioController = nullptr;
    GameController::AdsController = nullptr;
    GameController::AnalyticsController = nullptr;
    GameController::DialogManager = nullptr;
    engine::SetAudioDevice(nullptr);
    adSdk.reset();
}

// Carries only a path and a 100 by 100 size; no image file is read, so the path need not exist.
engine::Sprite FakeSprite(const std::string& path) {
    auto data = std::make_shared<engine::SpriteData>();
    data->path = path;
    data->width = data->height = 100;
    return data;
}

}  // namespace tessaro::testing
