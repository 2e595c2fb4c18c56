#pragma once
// Desktop stand-ins for the analytics, attribution and social SDKs: each appends its records to
// a JSON-lines file in the player's data folder (analytics.jsonl, attribution.jsonl,
// social.jsonl) and notes them in the service log. Keys are never written in clear.
#include <filesystem>
#include <memory>

#include "platform/analytics_sdk.h"
#include "platform/json_lines_log.h"

namespace platform {

class DesktopAnalyticsSdk final : public AnalyticsSdk {
public:
    explicit DesktopAnalyticsSdk(const std::filesystem::path& dataDir) : log_(dataDir / "analytics.jsonl") {}
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& param, double value) override;
    void LogEvent(const std::string& name, const std::string& param, const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<std::pair<std::string, double>>& params) override;
    std::string LoginEventName() const override { return "login"; }

private:
    void Write(const std::string& name, const nlohmann::json& params);
    JsonLinesLog log_;
};

class DesktopAttributionSdk final : public AttributionSdk {
public:
    explicit DesktopAttributionSdk(const std::filesystem::path& dataDir) : log_(dataDir / "attribution.jsonl") {}
    void Init(const std::string& developerKey, const std::string& appId) override;
    void Start() override;

private:
    JsonLinesLog log_;
    std::string appId_;
    bool started_ = false;
};

// Initialisation completes on the next frame, as a real SDK's would complete later.
class DesktopSocialSdk final : public SocialSdk, public std::enable_shared_from_this<DesktopSocialSdk> {
public:
    explicit DesktopSocialSdk(const std::filesystem::path& dataDir) : log_(dataDir / "social.jsonl") {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::optional<Params>& params) override;

private:
    JsonLinesLog log_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace platform
