#pragma once
// The remote-configuration service. Completions are delivered on the main thread.
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

enum class FetchStatus { Success, Failure, Pending };

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // cacheExpirationSeconds 0: always ask the server.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void()> done) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    virtual void Activate() = 0;
    // The active value of a key as text; empty when the key is not defined.
    virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
};

}  // namespace platform
