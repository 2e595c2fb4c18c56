#pragma once
// Web requests through the web plugin (platform/http_plugin/), loaded on first use: libcurl and
// its TLS, Kerberos and LDAP stacks are mapped only by a game that has a web address to fetch.
// The plugin is looked for beside the program, in ../lib/tessaro from it, and where the build
// put it; never where a setting or the environment says.
#include <atomic>
#include <optional>
#include <string>

namespace platform::http {

// Loads the plugin and sets libcurl up; call on the main thread. False (logged) when the plugin
// is missing or broken: web addresses then fail with that reason.
bool Load();

struct Answer {
    std::optional<std::string> body;
    std::string error;  // why there is none
};
// The body of a 2xx answer to an http or https address, at most maxBytes; a transfer ends early
// once `cancelled` is set. Load first.
Answer Get(const std::string& url, double timeoutSeconds, std::size_t maxBytes, const std::atomic<bool>& cancelled);

}  // namespace platform::http
