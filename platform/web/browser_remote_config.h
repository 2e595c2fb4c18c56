#pragma once
// Remote configuration in the browser: the document comes through the fetch API
// (emscripten_fetch) from an http or https address, with a timeout and a size cap, and the
// completion is handed to the frame loop. Other addresses (files) are refused: a page reads no
// files. Without an address its dependency check reports it unavailable.
#include <map>
#include <memory>
#include <string>

#include "platform/remote_config_service.h"

namespace platform {

class BrowserRemoteConfig final : public RemoteConfigService,
                                  public std::enable_shared_from_this<BrowserRemoteConfig> {
public:
    static constexpr std::size_t kMaxBytes = 1u << 20;  // a configuration is small

    explicit BrowserRemoteConfig(std::string address, double timeoutSeconds = 10);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(double cacheExpirationSeconds, std::function<void()> done) override;
    FetchStatus LastFetchStatus() const override { return status_; }
    void Activate() override { active_ = fetched_; }
    std::optional<std::string> GetValue(const std::string& key) const override;

private:
    void Complete(std::optional<std::string> body, const std::string& failure, const std::function<void()>& done);

    std::string address_;
    double timeout_;
    FetchStatus status_ = FetchStatus::Pending;
    std::map<std::string, std::string> fetched_, active_;
};

}  // namespace platform
