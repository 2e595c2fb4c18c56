#include "platform/remote_config_fetcher.h"

#include <curl/curl.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/main_thread.h"
#include "engine/runtime/service_log.h"
#include "engine/core/log.h"

namespace platform {
namespace {

bool IsHttp(const std::string& a) { return a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0; }

std::size_t Collect(char* data, std::size_t size, std::size_t n, void* out) {
    auto* body = static_cast<std::string*>(out);
    if (body->size() > (1u << 20)) return 0;  // a configuration is small; refuse anything huge
    body->append(data, size * n);
    return size * n;
}

// Returns the body, or nothing on any failure.
std::optional<std::string> Download(const std::string& address, double timeout) {
    if (IsHttp(address)) {
        CURL* curl = curl_easy_init();
        if (!curl) return std::nullopt;
        std::string body;
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        // Only the web protocols, also across redirects: an address never reaches files or shells.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeout * 1000));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        CURLcode rc = curl_easy_perform(curl);
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_cleanup(curl);
        if (rc != CURLE_OK || code < 200 || code >= 300) return std::nullopt;
        return body;
    }
    std::string path = address.rfind("file://", 0) == 0 ? address.substr(7) : address;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

RemoteConfigFetcher::RemoteConfigFetcher(std::string address, double timeoutSeconds)
    : address_(std::move(address)), timeout_(timeoutSeconds) {
    // libcurl's global set-up is not thread-safe: do it here, on the main thread, once.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
}

RemoteConfigFetcher::~RemoteConfigFetcher() {
    if (worker_.joinable()) worker_.join();
}

void RemoteConfigFetcher::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = address_.empty() ? DependencyStatus::UnavailableMissing : DependencyStatus::Available;
    engine::MainThread::Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void RemoteConfigFetcher::Fetch(double /*cacheExpirationSeconds: never cached*/, std::function<void()> done) {
    if (worker_.joinable()) worker_.join();
    status_ = FetchStatus::Pending;
    engine::ServiceLog::Record("remote_config", "fetch");
    std::weak_ptr<RemoteConfigFetcher> weak = weak_from_this();
    worker_ = std::thread([weak, address = address_, timeout = timeout_, done = std::move(done)] {
        auto body = Download(address, timeout);
        engine::MainThread::Post([weak, body = std::move(body), done] {
            auto self = weak.lock();
            if (!self) return;
            auto values = body ? ParseDocument(*body) : std::nullopt;
            if (values) {
                self->fetched_ = std::move(*values);
                self->status_ = FetchStatus::Success;
            } else {
                self->status_ = FetchStatus::Failure;
                engine::Log::Warn("remote configuration could not be fetched");
            }
            engine::ServiceLog::Record("remote_config", values ? "fetch_success" : "fetch_failure");
            if (done) done();
        });
    });
}

std::optional<std::string> RemoteConfigFetcher::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::map<std::string, std::string>> RemoteConfigFetcher::ParseDocument(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    if (doc.contains("entries") && doc["entries"].is_object()) doc = doc["entries"];
    std::map<std::string, std::string> out;
    for (auto& [k, v] : doc.items()) {
        if (v.is_string())
            out[k] = v.get<std::string>();
        else if (v.is_number_integer())
            out[k] = std::to_string(v.get<long long>());
        else if (v.is_number() || v.is_boolean())
            out[k] = v.dump();
    }
    return out;
}

}  // namespace platform
