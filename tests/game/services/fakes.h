/*
 * Replaces the ad SDK, remote config and notification services with in-memory objects that write
 * down what they are asked and answer from public fields a test sets beforehand. Nothing finishes
 * by itself: the remote config double keeps each completion until the test calls CompleteCheck or
 * CompleteFetch, and the scheduler's clock moves only when a test writes to it. Tests can
 * therefore stop between a request and its answer and look at the state there.
 */
#pragma once
// Test doubles of the device services.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_sdk.h"
#include "platform/notification_scheduler.h"
#include "platform/remote_config_service.h"

namespace fakes {

// Commands land in calls in the order they arrive; the two readiness queries leave no entry.
class AdSdk final : public platform::AdSdk {
public:
    bool interReady = false, rewardReady = false;
    std::vector<std::string> calls;

    void Init(const std::string& key) override { calls.push_back("init:" + key); }
    void ValidateIntegration() override { calls.push_back("validate"); }
    void LoadInterstitial() override { calls.push_back("load_inter"); }
    bool IsInterstitialReady() const override { return interReady; }
    // Showing uses up the interstitial, so a test must set interReady again before the next one. A
    // rewarded video leaves rewardReady as it was.
    void ShowInterstitial() override { calls.push_back("show_inter"); interReady = false; }
    bool IsRewardedVideoAvailable() const override { return rewardReady; }
    void ShowRewardedVideo() override { calls.push_back("show_reward"); }
    void LoadBanner(platform::BannerPosition) override { calls.push_back("load_banner"); }
    void DisplayBanner() override { calls.push_back("display_banner"); }
    void HideBanner() override { calls.push_back("hide_banner"); }
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    // Whole entries are compared, so an Init with key "k" is counted as "init:k", not "init".
    int count(const std::string& c) const { return int(std::count(calls.begin(), calls.end(), c)); }
};

class RemoteConfig final : public platform::RemoteConfigService {
public:
    platform::DependencyStatus status = platform::DependencyStatus::Available;
    platform::FetchStatus fetchStatus = platform::FetchStatus::Success;
    std::map<std::string, std::string> values;
    int fetches = 0, activations = 0;
    // A new request replaces the stored completion, and delivering one does not clear it, so
    // completing twice runs it twice.
    std::function<void(platform::DependencyStatus)> pendingCheck;
    std::function<void()> pendingFetch;

    void CheckAndFixDependencies(std::function<void(platform::DependencyStatus)> done) override { pendingCheck = done; }
    void Fetch(double, std::function<void()> done) override { ++fetches; pendingFetch = done; }
    platform::FetchStatus LastFetchStatus() const override { return fetchStatus; }
    void Activate() override { ++activations; }
    // A missing key gives nullopt, which stays distinct from a key set to an empty string.
    std::optional<std::string> GetValue(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    // Delivers the completions as the main thread would.
    void CompleteCheck() { if (pendingCheck) pendingCheck(status); }
    void CompleteFetch() { if (pendingFetch) pendingFetch(); }
};

class Scheduler final : public platform::NotificationScheduler {
public:
    std::vector<std::pair<platform::Notification, std::string>> pending;
    std::vector<platform::NotificationChannel> channels;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    int cancels = 0;

    void RegisterChannel(const platform::NotificationChannel& c) override { channels.push_back(c); }
    void CancelAllNotifications() override { pending.clear(); ++cancels; }
    int SendNotification(const platform::Notification& n, const std::string& ch) override {
        pending.emplace_back(n, ch);
        // The id is the number pending after the addition: 1 for the first, and 1 again after a
        // cancel.
        return int(pending.size());
    }
    std::chrono::system_clock::time_point Now() const override { return now; }
};

}  // namespace fakes
