#pragma once
// The root controller. It sits on the root object of the Load stage, publishes the service
// components below that object in static slots (the one way every part reaches a service),
// keeps the root object alive through every stage change and saves the player's record when
// the app is paused, resumed or quits, and soon after it changes.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/base_controller.h"
#include "platform/settings.h"

namespace tessaro {

class DialogManager;
class ScreenManager;
class AudioController;
class AnalyticsController;
class RemoteConfigController;
class MaterialController;
class SocialHelper;
class AdsController;

class GameController : public BaseController {
public:
    // The design canvas in pixels.
    static float SCREEN_GRAPHIC_WIDTH;
    static float SCREEN_GRAPHIC_HEIGHT;

    // Service slots, filled when the root controller is created; empty when the component is
    // missing. A service component empties its own slot when it is destroyed, and the root
    // controller empties them all when it goes.
    static tessaro::DialogManager* DialogManager;
    static tessaro::ScreenManager* ScreenManager;
    static tessaro::AudioController* AudioController;
    static tessaro::AnalyticsController* AnalyticsController;
    static tessaro::RemoteConfigController* RemoteConfigController;
    static tessaro::MaterialController* MaterialController;
    static tessaro::SocialHelper* SocialHelper;
    static tessaro::AdsController* AdsController;

    // The first active root controller of the loaded stages (cached); null when there is none.
    static GameController* Instance();

    // Screen shape, from the current screen size: width / height > 0.56 and > 0.7.
    static bool WidePhone();
    static bool IsIpad();
    // The design canvas stretched to the screen's aspect, keeping its height on wide screens
    // and its width on tall ones.
    static engine::Vector2 TrulySizeScreen();

    // The app's store page address, from the settings.
    std::string LinkGame() const;

    // The settings the app was started with (SDK keys, package identifier, store page); set by
    // the Load stage's builder, empty values until then.
    const platform::Settings& settings() const { return *_settings; }
    void SetSettings(std::shared_ptr<const platform::Settings> settings);

    void Describe(nlohmann::json& out) const override;

    // Empties every slot: the services live below this object and go with it.
    ~GameController() override;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void FillSlots();
    static float ScreenRatio();

    static engine::Ref<GameController> _instance;
    std::shared_ptr<const platform::Settings> _settings = std::make_shared<platform::Settings>();
};

}  // namespace tessaro
