#pragma once
// The desktop remote-configuration service: fetches a JSON document of keys and values from the
// configured address (http, https, or a file path / file:// address) on a thread of its own,
// with a timeout, and completes on the main thread. Without an address its dependency check
// reports it unavailable. A fetch still under way when the fetcher goes is abandoned, never
// waited for; a failed fetch is logged with its reason.
#include <map>
#include <memory>
#include <string>

#include "platform/remote_config_service.h"

namespace platform {

class RemoteConfigFetcher final : public RemoteConfigService, public std::enable_shared_from_this<RemoteConfigFetcher> {
public:
    explicit RemoteConfigFetcher(std::string address, double timeoutSeconds = 10);
    ~RemoteConfigFetcher() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(double cacheExpirationSeconds, std::function<void()> done) override;
    FetchStatus LastFetchStatus() const override { return status_; }
    void Activate() override { active_ = fetched_; }
    std::optional<std::string> GetValue(const std::string& key) const override;

    // Parses a fetched document: a JSON object whose values are strings, numbers or booleans
    // (an object under "entries" is accepted too). Empty on malformed input.
    static std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& text);

private:
    std::string address_;
    double timeout_;
    FetchStatus status_ = FetchStatus::Pending;
    struct Worker;
    void Abandon();
    std::map<std::string, std::string> fetched_, active_;
    std::shared_ptr<Worker> worker_;
};

}  // namespace platform
