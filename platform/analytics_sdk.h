#pragma once
// The analytics, attribution and social SDKs as the game sees them. An SDK may raise an error
// (a std::exception) from any call, e.g. when its log cannot be written; callers guard.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& param, double value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& param, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<std::pair<std::string, double>>& params) = 0;
    // The SDK's own name for a login event.
    virtual std::string LoginEventName() const = 0;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void Init(const std::string& developerKey, const std::string& appId) = 0;
    virtual void Start() = 0;
};

// A social SDK's app-event log.
class SocialSdk {
public:
    using ParamValue = std::variant<std::string, float>;
    using Params = std::map<std::string, ParamValue>;

    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // done runs once initialisation completes (on the main thread).
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const std::optional<Params>& params) = 0;
};

}  // namespace platform
