/*
 * Records analytics, attribution and social calls locally instead of sending them anywhere. Each
 * call builds a JSON record, appends it to its class's log with a timestamp, then notes the event
 * in the service log without the time. Initialising the social SDK is the one deferred step: it
 * finishes in a task posted to the main thread.
 */
#include "platform/desktop_analytics.h"

#include "engine/runtime/main_thread.h"
#include "engine/runtime/service_log.h"

namespace platform {

void DesktopAnalyticsSdk::Write(const std::string& name, const nlohmann::json& params) {
    nlohmann::json rec{{"time", NowIso8601()}, {"name", name}, {"params", params}};
    log_.Append(rec);
    engine::ServiceLog::Record("analytics", name, {{"params", params}});
}

// Passes an empty object, so params is written as {} and not as null.
void DesktopAnalyticsSdk::LogEvent(const std::string& name) { Write(name, nlohmann::json::object()); }
void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::string& param, double value) {
    // The nested braces make a JSON object, not a list: "level" and 3 become {"level": 3}.
    Write(name, {{param, value}});
}
void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::string& param, const std::string& value) {
    Write(name, {{param, value}});
}
void DesktopAnalyticsSdk::LogEvent(const std::string& name,
                                   const std::vector<std::pair<std::string, double>>& params) {
    nlohmann::json p = nlohmann::json::object();
    // A name given twice keeps its last value.
    for (auto& [k, v] : params) p[k] = v;
    Write(name, p);
}

void DesktopAttributionSdk::Init(const std::string& developerKey, const std::string& appId) {
    // Kept for Start, whose records carry it; before Init they would hold an empty one.
    appId_ = appId;
    // The key is a secret: only whether one was given is recorded.
    nlohmann::json rec{{"time", NowIso8601()}, {"name", "init"}, {"appId", appId}, {"hasKey", !developerKey.empty()}};
    log_.Append(rec);
    engine::ServiceLog::Record("attribution", "init", {{"appId", appId}});
}

void DesktopAttributionSdk::Start() {
    // started_ lives in memory only, so the first Start of each object writes "install_or_launch",
    // as it cannot tell the two apart, and later ones "launch".
    const char* what = started_ ? "launch" : "install_or_launch";
    started_ = true;
    log_.Append({{"time", NowIso8601()}, {"name", what}, {"appId", appId_}});
    engine::ServiceLog::Record("attribution", what, {{"appId", appId_}});
}

void DesktopSocialSdk::Init(std::function<void()> done) {
    // Calls made while initialisation is pending just add their callback; the one posted task runs
    // them all in order.
    if (done) waiting_.push_back(std::move(done));
    if (initialized_ || initializing_) return;
    initializing_ = true;
    // The posted task must not keep the SDK alive, so it holds a weak pointer. This needs an
    // object owned by a shared_ptr; otherwise lock() yields nothing and no callback runs.
    std::weak_ptr<DesktopSocialSdk> weak = weak_from_this();
    engine::MainThread::Post([weak] {
        auto self = weak.lock();
        if (!self) return;
        // Set before the callbacks run, so that they already see IsInitialized() as true.
        self->initialized_ = true;
        self->initializing_ = false;
        // Moved out first: a callback that calls Init adds to waiting_, which would upset a loop
        // running over it.
        auto callbacks = std::move(self->waiting_);
        self->waiting_.clear();
        for (auto& f : callbacks) f();
    });
}

void DesktopSocialSdk::ActivateApp() {
    log_.Append({{"time", NowIso8601()}, {"name", "activate_app"}});
    engine::ServiceLog::Record("social", "activate_app");
}

void DesktopSocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const std::optional<Params>& params) {
    nlohmann::json rec{{"time", NowIso8601()}, {"name", name}};
    // An absent value leaves the key out, which keeps it distinct from a value of 0.
    if (valueToSum) rec["valueToSum"] = *valueToSum;
    if (params) {
        nlohmann::json p = nlohmann::json::object();
        // visit stores whichever type the variant holds, so a text stays a JSON string and a float
        // a number.
        for (const auto& entry : *params) std::visit([&](auto&& x) { p[entry.first] = x; }, entry.second);
        rec["params"] = p;
    }
    log_.Append(rec);
    nlohmann::json fields = rec;
    fields.erase("time");
    fields.erase("name");
    engine::ServiceLog::Record("social", name, fields);
}

}  // namespace platform
