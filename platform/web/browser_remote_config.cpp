/*
 * Downloads a configuration document and keeps its values in two stages: a successful Fetch fills
 * fetched_, and GetValue sees the new values only after Activate has copied them to active_.
 * Success and error of a download both end in Finished, which turns the response into a body or a
 * failure text and posts it to the main thread, where Complete parses it and sets the status. The
 * callbacks hold the service weakly, so it must be owned by a shared_ptr; a result that arrives
 * after its destruction is dropped, and the caller's done is then not called.
 */
#include "platform/web/browser_remote_config.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/service_log.h"
#include "platform/remote_config_document.h"

namespace platform {
namespace {

bool IsHttp(const std::string& a) { return a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0; }

// What a fetch in flight needs when it ends; owned by the fetch's user data until then.
struct PendingFetch {
    std::function<void(std::optional<std::string>, std::string)> finish;
};

void Finished(emscripten_fetch_t* fetch) {
    // Takes back the ownership Fetch released. The lambda below copies this pointer, which keeps
    // the callback alive after this function returns.
    std::shared_ptr<PendingFetch> pending(static_cast<PendingFetch*>(fetch->userData));
    std::optional<std::string> body;
    std::string failure;
    if (fetch->status < 200 || fetch->status >= 300)
        failure = fetch->status == 0 ? "no answer (network, timeout or refused by the browser)"
                                     : "status " + std::to_string(fetch->status);
    else if (fetch->numBytes > BrowserRemoteConfig::kMaxBytes)
        failure = "the document is larger than " + std::to_string(BrowserRemoteConfig::kMaxBytes) + " bytes";
    else
        body.emplace(fetch->data, std::size_t(fetch->numBytes));
    // Closing frees the response buffer, so the status and body have to be read before this point.
    emscripten_fetch_close(fetch);
    // The browser calls back between frames; the game hears of it on the frame loop.
    engine::MainThread::Post([pending, body = std::move(body), failure] { pending->finish(body, failure); });
}

}  // namespace

BrowserRemoteConfig::BrowserRemoteConfig(std::string address, double timeoutSeconds)
    : address_(std::move(address)), timeout_(timeoutSeconds) {}

void BrowserRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = address_.empty() ? DependencyStatus::UnavailableMissing : DependencyStatus::Available;
    engine::MainThread::Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void BrowserRemoteConfig::Fetch(double /*cacheExpirationSeconds: never cached*/, std::function<void()> done) {
    status_ = FetchStatus::Pending;
    engine::ServiceLog::Record("remote_config", "fetch");
    if (!IsHttp(address_)) {
        // The refusal is posted like a download's result, and the status stays Pending until
        // Complete runs.
        engine::MainThread::Post([weak = weak_from_this(), done] {
            if (auto self = weak.lock()) self->Complete(std::nullopt, "only http and https addresses are fetched", done);
        });
        return;
    }
    auto pending = std::make_unique<PendingFetch>();
    pending->finish = [weak = weak_from_this(), done](std::optional<std::string> body, std::string failure) {
        if (auto self = weak.lock()) self->Complete(std::move(body), failure, done);
    };
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(timeout_ * 1000);
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    attr.userData = pending.release();  // owned again in Finished
    emscripten_fetch(&attr, address_.c_str());
}

void BrowserRemoteConfig::Complete(std::optional<std::string> body, const std::string& failure,
                                   const std::function<void()>& done) {
    // A body that does not parse counts as a failure too; fetched_ then keeps the last good
    // document.
    auto values = body ? ParseRemoteConfigDocument(*body) : std::nullopt;
    if (values) {
        fetched_ = std::move(*values);
        status_ = FetchStatus::Success;
    } else {
        status_ = FetchStatus::Failure;
        engine::Log::Warn("remote configuration could not be fetched: {}", body ? "not a configuration document" : failure);
    }
    engine::ServiceLog::Record("remote_config", values ? "fetch_success" : "fetch_failure");
    if (done) done();
}

std::optional<std::string> BrowserRemoteConfig::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
