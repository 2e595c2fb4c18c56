/*
 * Fits the root object's nodes with the game's services and gives each the platform object it
 * works through, configured from the setup. A node or component that isn't found skips its own
 * block and the other blocks still run. An empty data directory leaves analytics without its log
 * writers and reminders without a scheduler.
 */
#include "game/stages/service_wiring.h"

#include <memory>

#include "engine/core/log.h"
#include "game/services/ad_mediation_module.h"
#include "game/services/ads_controller.h"
#include "game/services/analytics_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/background_music.h"
#include "game/ui/between_levels_watch.h"
#include "game/services/notification_controller.h"
#include "game/services/remote_config_controller.h"
#include "game/services/social_helper.h"
#include "game/stages/game_setup.h"
#include "game/stages/node_lookup.h"
#include "game/ui/save_failure_toast.h"
#include "platform/desktop_analytics.h"
#include "platform/device_services.h"
#include "platform/notification_store.h"
#include "platform/reminder_toast.h"
#include "platform/simulated_ads.h"

namespace tessaro {

// Needs a non-null root and a non-null setup.settings: both are used straight away.
void WireDeviceServices(engine::SceneObject* root, const GameSetup& setup) {
    const platform::Settings& settings = *setup.settings;

    root->AddComponent<SocialHelper>();

    if (auto* audio = stages::Attach<AudioController>(root, "AudioController")) {
        audio->SetHaptics(platform::MakeDeviceHaptics());
        audio->object()->AddComponent<BackgroundMusic>();
    }

    // The module shares the controller's node and receives the key even when it is empty; only
    // SetSdk depends on the key being there.
    if (auto* ads = stages::Attach<AdsController>(root, "AdsController")) {
        auto* module = ads->object()->AddComponent<AdMediationModule>();
        ads->AdMediationModule = module;
        module->_appKeyAndroid = settings.adAppKey;
        // A missing or malformed key was reported by the settings; ads then stay off.
        if (!settings.adAppKey.empty())
            module->SetSdk(std::make_shared<platform::SimulatedAdNetwork>(settings.simulatedAds));
        else
            engine::Log::Warn("no valid ad app key in the settings: advertisements are off");
    }

    if (auto* analytics = stages::Attach<AnalyticsController>(root, "AnalyticsController")) {
        analytics->AttributionKey = settings.attributionKey;
        analytics->AppId = settings.packageId;
        // All three write under one directory; the key and app id above are set with or without
        // it.
        if (!setup.dataDir.empty()) {
            analytics->Analytics = std::make_shared<platform::DesktopAnalyticsSdk>(setup.dataDir);
            analytics->Attribution = std::make_shared<platform::DesktopAttributionSdk>(setup.dataDir);
            analytics->Social = std::make_shared<platform::DesktopSocialSdk>(setup.dataDir);
        }
    }

    if (auto* remote = root->GetComponentInChildren<RemoteConfigController>(true))
        remote->SetService(platform::MakeRemoteConfig(settings.remoteConfigUrl));

    // A page supplied in the setup wins over the platform's own. When neither exists no watch is
    // added, so nothing polls the screens each frame.
    if (auto page = setup.hostPage ? setup.hostPage : platform::MakeHostPage())
        root->AddComponent<BetweenLevelsWatch>()->SetPage(std::move(page));

    if (auto* reminders = root->GetComponentInChildren<NotificationController>(true); reminders && !setup.dataDir.empty()) {
        // The controller and the toasts hold the same scheduler object, so both work from one set
        // of reminders.
        auto scheduler = std::make_shared<platform::PersistentNotificationScheduler>(setup.dataDir);
        reminders->SetScheduler(scheduler);
        auto* toasts = platform::ReminderToasts::Create(scheduler);
        toasts->object()->AddComponent<SaveFailureToast>()->toasts = toasts;
    }
}

}  // namespace tessaro
