// Fuzzes the settings reader: any bytes as a settings file. Whatever it takes must have the
// setting's form, and a problem is always one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"
#include "platform/settings_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Settings settings;
    std::vector<std::string> problems;
    platform::ApplySettingsText(text, "fuzz.json", settings, problems);
    using namespace platform::setting_form;
    if (!settings.adAppKey.empty() && !IsAdAppKey(settings.adAppKey)) std::abort();
    if (!settings.attributionKey.empty() && !IsAttributionKey(settings.attributionKey)) std::abort();
    if (!settings.packageId.empty() && !IsPackageId(settings.packageId)) std::abort();
    if (!settings.storePageUrl.empty() && !IsStorePageUrl(settings.storePageUrl)) std::abort();
    if (!IsRemoteConfigUrl(settings.remoteConfigUrl)) std::abort();
    for (const auto& problem : problems)
        if (problem.find('\n') != std::string::npos) std::abort();
    return 0;
}
