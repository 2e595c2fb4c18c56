/*
 * Fetches web addresses through a C plugin that is opened on first use. Load and Get share one
 * static Plugin, so the search runs once per run and a failed search is not repeated. Get passes
 * the request over the plugin's C interface and turns its numbered result into an Answer holding
 * either a body or a reason.
 */
#include "platform/http_client.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "engine/core/log.h"

namespace platform::http {
namespace {

constexpr const char* kPluginName = "libtessaro-http.so";

// These signatures must match the plugin's exported functions exactly: the addresses found by name
// are cast to them, and neither compiler nor linker compares the two sides.
struct Plugin {
    int (*init)() = nullptr;
    int (*get)(const char*, long, unsigned long, int (*)(void*), void*, char**, unsigned long*, long*, char*,
               unsigned long) = nullptr;
    void (*release)(char*) = nullptr;
    bool ok = false;
};

// Only the program's own installation supplies the plugin: its folder, or lib/tessaro beside
// it. Never a path of the build it came from: a copy elsewhere would load whatever is there now.
std::vector<std::filesystem::path> Candidates() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/tessaro the candidates are /opt/game/bin/libtessaro-http.so, then
        // /opt/game/lib/tessaro/libtessaro-http.so; the first usable one wins.
        out.push_back(exe.parent_path() / kPluginName);
        out.push_back(exe.parent_path().parent_path() / "lib" / "tessaro" / kPluginName);
    }
    return out;
}

Plugin Open() {
    std::error_code ec;
    for (const auto& file : Candidates()) {
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            engine::Log::Warn("cannot load the web plugin {}: {}", file.string(), dlerror());
            continue;
        }
        Plugin p;
        p.init = reinterpret_cast<int (*)()>(dlsym(handle, "tessaro_http_init"));
        p.get = reinterpret_cast<decltype(p.get)>(dlsym(handle, "tessaro_http_get"));
        p.release = reinterpret_cast<void (*)(char*)>(dlsym(handle, "tessaro_http_free"));
        // The order matters: init runs only once all three functions are known to be there.
        p.ok = p.init && p.get && p.release && p.init() == 1;
        if (p.ok) return p;  // kept loaded for the rest of the run: fetches may still be running
        engine::Log::Warn("the web plugin {} is not usable", file.string());
        dlclose(handle);
    }
    engine::Log::Warn("no web plugin ({}) found beside the program", kPluginName);
    return {};
}

const Plugin& Loaded() {
    static const Plugin plugin = Open();
    return plugin;
}

// The plugin's stop callback. It takes the flag as a plain pointer because the interface is C, and
// only reads it, which is why Get may cast the const away.
int Cancelled(void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; }

}  // namespace

bool Load() { return Loaded().ok; }

Answer Get(const std::string& url, double timeoutSeconds, std::size_t maxBytes, const std::atomic<bool>& cancelled) {
    const Plugin& p = Loaded();
    if (!p.ok) return {std::nullopt, "the HTTP library could not start"};
    char* body = nullptr;
    unsigned long size = 0;
    long status = 0;
    char error[256] = "";
    // The call blocks until the transfer ends, so the flag and the local buffers outlive it. A
    // timeout of 2.5 seconds is passed as 2500 ms.
    const int rc = p.get(url.c_str(), long(timeoutSeconds * 1000), (unsigned long)maxBytes, Cancelled,
                         const_cast<std::atomic<bool>*>(&cancelled), &body, &size, &status, error, sizeof error);
    switch (rc) {
        case 0: {
            // Copied by size, since the body carries no terminating zero, then given back to the
            // plugin, whose allocator it came from.
            std::string text(body, size);
            p.release(body);
            return {std::move(text), ""};
        }
        case 2: return {std::nullopt, "the answer is larger than 1 MB"};
        case 3: return {std::nullopt, error};
        case 4: return {std::nullopt, "the server answered HTTP " + std::to_string(status)};
        default: return {std::nullopt, "the HTTP library could not start"};
    }
}

}  // namespace platform::http
