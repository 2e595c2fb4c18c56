#include "platform/remote_config_fetcher.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/runtime/main_thread.h"
#include "engine/runtime/service_log.h"
#include "engine/core/log.h"
#include "engine/core/small_file.h"
#include "platform/http_client.h"
#include "platform/remote_config_document.h"

namespace platform {
namespace {

bool IsHttp(const std::string& a) { return a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0; }

// A configuration is small; refuse anything huge.
constexpr std::size_t MAX_DOCUMENT_BYTES = 1u << 20;

struct Download {
    std::optional<std::string> body;
    std::string error;  // why there is none
};

Download FetchDocument(const std::string& address, double timeout, const std::atomic<bool>& cancelled) {
    if (IsHttp(address)) {
        http::Answer answer = http::Get(address, timeout, MAX_DOCUMENT_BYTES, cancelled);
        return {std::move(answer.body), std::move(answer.error)};
    }
    std::string path = address.rfind("file://", 0) == 0 ? address.substr(7) : address;
    engine::SmallFile file = engine::ReadSmallFile(path, MAX_DOCUMENT_BYTES);
    if (!file.ok()) return {std::nullopt, path + ": " + file.error};
    return {std::move(file.text), ""};
}

}  // namespace

// What the main thread and a fetch on its own thread share. Once `cancelled` is set under the
// lock, the fetch never posts again: the fetcher may be gone and the program ending.
struct RemoteConfigFetcher::Worker {
    std::atomic<bool> cancelled{false};
    std::mutex posting;
};

RemoteConfigFetcher::RemoteConfigFetcher(std::string address, double timeoutSeconds)
    : address_(std::move(address)), timeout_(timeoutSeconds) {
    // The web plugin sets libcurl up, which is not thread-safe: here, on the main thread, once.
    if (IsHttp(address_)) http::Load();
}

// A fetch still under way is let go, never waited for: quitting does not hang on a server that
// does not answer.
RemoteConfigFetcher::~RemoteConfigFetcher() { Abandon(); }

void RemoteConfigFetcher::Abandon() {
    if (!worker_) return;
    std::lock_guard lock(worker_->posting);
    worker_->cancelled = true;
    worker_.reset();
}

void RemoteConfigFetcher::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = address_.empty() ? DependencyStatus::UnavailableMissing : DependencyStatus::Available;
    engine::MainThread::Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void RemoteConfigFetcher::Fetch(double /*cacheExpirationSeconds: never cached*/, std::function<void()> done) {
    Abandon();
    status_ = FetchStatus::Pending;
    engine::ServiceLog::Record("remote_config", "fetch");
    worker_ = std::make_shared<Worker>();
    std::weak_ptr<RemoteConfigFetcher> weak = weak_from_this();
    std::thread([worker = worker_, weak, address = address_, timeout = timeout_, done = std::move(done)] {
        Download download = FetchDocument(address, timeout, worker->cancelled);
        std::lock_guard lock(worker->posting);
        if (worker->cancelled) return;
        engine::MainThread::Post([weak, download = std::move(download), done] {
            auto self = weak.lock();
            if (!self) return;
            std::string error = download.error;
            std::optional<std::map<std::string, std::string>> values;
            if (download.body) {
                values = ParseDocument(*download.body);
                if (!values) error = "the answer is not a JSON object of keys and values";
            }
            if (values) {
                self->fetched_ = std::move(*values);
                self->status_ = FetchStatus::Success;
            } else {
                self->status_ = FetchStatus::Failure;
                engine::Log::Warn("remote configuration could not be fetched: {}", error);
            }
            engine::ServiceLog::Record("remote_config", values ? "fetch_success" : "fetch_failure");
            if (done) done();
        });
    }).detach();
}

std::optional<std::string> RemoteConfigFetcher::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::map<std::string, std::string>> RemoteConfigFetcher::ParseDocument(const std::string& text) {
    return ParseRemoteConfigDocument(text);
}

}  // namespace platform
