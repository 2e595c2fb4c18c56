#pragma once
// Tunes the pause between interstitials from the remote configuration: one fetch per run, the
// value of "time_watchads" (whole seconds) copied into the saved settings record.
#include <memory>

#include "engine/scene/component.h"
#include "platform/remote_config_service.h"

namespace tessaro {

class RemoteConfigController : public engine::Component {
public:
    // Empties the root controller's slot if it holds this one.
    ~RemoteConfigController() override;

    void SetService(std::shared_ptr<platform::RemoteConfigService> service) { _service = std::move(service); }

    void InitializeRemoteConfig();
    void FetchDataAsync();
    void FetchComplete();
    bool initialized() const { return isRemoteConfigInitialized; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    bool isRemoteConfigInitialized = false;

private:
    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    std::shared_ptr<platform::RemoteConfigService> _service;
};

}  // namespace tessaro
