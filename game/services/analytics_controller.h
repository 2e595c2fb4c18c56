#pragma once
// Sends the game's named events to the analytics SDK and the social SDK's event log, and starts
// the attribution and social SDKs when the app starts. Calls into the SDKs are guarded: an error
// raised inside them goes to the debug log and the caller goes on.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/base_controller.h"
#include "game/services/event_param.h"

namespace platform {
class AnalyticsSdk;
class AttributionSdk;
class SocialSdk;
}  // namespace platform

namespace tessaro {

class AnalyticsController : public BaseController {
public:
    // Empties the root controller's slot if it holds this one.
    ~AnalyticsController() override;

    static inline const std::string WATCH_ADS = "watch_ads";
    static inline const std::string WATCH_ADS_TYPE = "type";

    // The SDKs and the two settings they need (the attribution key, the app's package identifier).
    std::shared_ptr<platform::AnalyticsSdk> Analytics;
    std::shared_ptr<platform::AttributionSdk> Attribution;
    std::shared_ptr<platform::SocialSdk> Social;
    std::string AttributionKey;
    std::string AppId;

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName, float paramValue);
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    void LogEvent(const std::string& eventName, const std::string& subName, const std::vector<EventParam>& params);
    void LogRewardEvent();
    void LogInterEvent();
    // paramName empty: no parameters.
    void SocialLogEvent(const std::string& eventName, const std::optional<std::string>& paramName, float paramValue);
    void SocialLogEvent(const std::string& eventName, const std::vector<EventParam>& params);

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
};

}  // namespace tessaro
