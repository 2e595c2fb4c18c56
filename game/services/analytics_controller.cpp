/*
 * Fans each game event out to two logs, the analytics SDK and the social SDK, and skips whichever
 * is not set. The LogEvent overloads shape the name and parameters for each log; the social side
 * goes through SocialLogEvent to Deliver, which waits for the SDK to initialise if need be. Start
 * brings up attribution first, then the social SDK, then logs the login event.
 */
#include "game/services/analytics_controller.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/game_controller.h"
#include "platform/analytics_sdk.h"

namespace tessaro {

AnalyticsController::~AnalyticsController() {
    if (GameController::AnalyticsController == this) GameController::AnalyticsController = nullptr;
}

namespace {

// Catches what derives from std::exception; anything else thrown still reaches the caller. The
// text in what only labels the log line.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        engine::Log::Debug("{} failed: {}", what, e.what());
    }
}

// Logs at once when the social SDK is up; otherwise asks it to initialise and logs then.
void Deliver(const std::shared_ptr<platform::SocialSdk>& social, const std::string& name, std::optional<float> value,
             std::optional<platform::SocialSdk::Params> params) {
    if (!social) return;
    if (social->IsInitialized()) {
        social->LogAppEvent(name, value, params);
        return;
    }
    // The callback may run long after the caller has returned, so it holds copies of the name,
    // value and parameters, and a shared pointer that keeps the SDK alive until then.
    social->Init([social, name, value, params] { social->LogAppEvent(name, value, params); });
}

}  // namespace

void AnalyticsController::Start() {
    // One guard covers all the steps, so an exception in an early one skips those after it.
    Guarded("analytics start-up", [&] {
        if (Attribution) {
            Attribution->Init(AttributionKey, AppId);
            Attribution->Start();
        }
        if (Social) {
            if (Social->IsInitialized())
                Social->ActivateApp();
            else
                Social->Init([social = Social] { social->ActivateApp(); });
        }
        if (Analytics) Analytics->LogEvent(Analytics->LoginEventName());
    });
}

void AnalyticsController::LogEvent(const std::string& eventName) {
    Guarded("LogEvent", [&] {
        if (Analytics) Analytics->LogEvent(eventName);
        SocialLogEvent(eventName, std::nullopt, 0);
    });
}

void AnalyticsController::LogEvent(const std::string& eventName, const std::string& paramName, float paramValue) {
    Guarded("LogEvent", [&] {
        if (Analytics) Analytics->LogEvent(eventName, paramName, double(paramValue));
        SocialLogEvent(eventName, paramName, paramValue);
    });
}

// The social log gets two events for one call: ("level", "result", "win") sends "level_win" with
// the parameter result, then a plain "level", so results can be counted apart and together. The
// analytics SDK gets a single event with the real value.
void AnalyticsController::LogEvent(const std::string& eventName, const std::string& paramName,
                                   const std::string& paramValue) {
    Guarded("LogEvent", [&] {
        if (Analytics) Analytics->LogEvent(eventName, paramName, paramValue);
        SocialLogEvent(eventName + "_" + paramValue, paramName, 0);
        SocialLogEvent(eventName, std::nullopt, 0);
    });
}

// The two names are joined with an underscore, so "level" and "win" become "level_win" in both
// logs. The analytics list keeps the order of params and any duplicates.
void AnalyticsController::LogEvent(const std::string& eventName, const std::string& subName,
                                   const std::vector<EventParam>& params) {
    const std::string name = eventName + "_" + subName;
    std::vector<std::pair<std::string, double>> list;
    for (const auto& p : params) list.emplace_back(p.ParamName, double(p.Value));
    if (Analytics) Analytics->LogEvent(name, list);
    SocialLogEvent(name, params);
}

void AnalyticsController::LogRewardEvent() { LogEvent("watch_ads_reward"); }
void AnalyticsController::LogInterEvent() { LogEvent("watch_ads_interstitial"); }

void AnalyticsController::SocialLogEvent(const std::string& eventName, const std::optional<std::string>& paramName,
                                         float paramValue) {
    std::optional<platform::SocialSdk::Params> params;
    // The map's value is the parameter's own name, as the social log has always received it.
    if (paramName) params = platform::SocialSdk::Params{{*paramName, *paramName}};
    Deliver(Social, eventName, paramValue, params);
}

void AnalyticsController::SocialLogEvent(const std::string& eventName, const std::vector<EventParam>& params) {
    platform::SocialSdk::Params map;
    // A parameter name that occurs twice keeps its last value here.
    for (const auto& p : params) map[p.ParamName] = p.Value;
    Deliver(Social, eventName, std::nullopt, map);
}

void AnalyticsController::Describe(nlohmann::json& out) const {
    BaseController::Describe(out);
    out["AppId"] = AppId;
    // The mask has a fixed length, so the output shows that a key is set but gives away neither
    // its text nor its length.
    out["AttributionKey"] = AttributionKey.empty() ? "" : "********";
}

}  // namespace tessaro
