/*
 * Runs a chain of callbacks from Start: dependency check, fetch, activation, then parsing of the
 * text into the cool-down of the player's record. A step that fails ends the chain and leaves the
 * cool-down as it was.
 */
#include "game/services/remote_config_controller.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"

namespace tessaro {

RemoteConfigController::~RemoteConfigController() {
    if (GameController::RemoteConfigController == this) GameController::RemoteConfigController = nullptr;
}

void RemoteConfigController::Start() {
    if (!_service) return;  // no service on this device: the saved value stays in force
    // The callback may run after this component is gone; the Ref then tests false, where a
    // captured this would dangle.
    engine::Ref<RemoteConfigController> self(this);
    _service->CheckAndFixDependencies([self](platform::DependencyStatus status) {
        if (!self) return;
        self->dependencyStatus = status;
        if (status == platform::DependencyStatus::Available) self->InitializeRemoteConfig();
    });
}

void RemoteConfigController::InitializeRemoteConfig() {
    isRemoteConfigInitialized = true;
    FetchDataAsync();
}

void RemoteConfigController::FetchDataAsync() {
    if (!_service) return;
    engine::Ref<RemoteConfigController> self(this);
    _service->Fetch(0, [self] {
        if (self) self->FetchComplete();
    });
}

void RemoteConfigController::FetchComplete() {
    if (!_service || _service->LastFetchStatus() != platform::FetchStatus::Success) return;
    // Activation comes before the read so that GetValue sees what was just fetched.
    _service->Activate();
    auto text = _service->GetValue("time_watchads");
    if (!text) return;
    auto& coolDown = Preference::Instance().DataGame.GameConfig.TimeCanWatchAds;
    long long seconds = 0;
    // from_chars stops at the first character that doesn't fit, so end must reach the end of the
    // text: "30" gives 30, while "30s" and "2.5" stop early and are refused. Empty text sets ec,
    // and "-5" parses but fails the range test.
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    // Anything but a whole number of seconds within an hour is no cool-down: the saved one stays.
    if (ec != std::errc{} || end != text->data() + text->size() || seconds < 0 ||
        seconds > (long long)GameConfig::MAX_TIME_CAN_WATCH_ADS) {
        engine::Log::Warn("remote configuration: time_watchads is '{}', not a whole number of seconds from 0 to {}; "
                          "the saved {} s stay in force", *text, GameConfig::MAX_TIME_CAN_WATCH_ADS, coolDown);
        return;
    }
    coolDown = float(seconds);
}

void RemoteConfigController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["isRemoteConfigInitialized"] = isRemoteConfigInitialized;
    // Stays UnavailableOther until the dependency check has answered.
    out["dependencyStatus"] = int(dependencyStatus);
}

}  // namespace tessaro
