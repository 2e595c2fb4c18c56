// Fuzzes the remote configuration document: any bytes as a fetched answer, then the cool-down
// read from it as the game reads it.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/remote_config_fetcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto values = platform::RemoteConfigFetcher::ParseDocument(text);
    if (!values) return 0;
    if (auto it = values->find("time_watchads"); it != values->end()) {
        long long seconds = 0;
        (void)std::from_chars(it->second.data(), it->second.data() + it->second.size(), seconds);
    }
    return 0;
}
