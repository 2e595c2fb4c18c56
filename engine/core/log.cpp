/*
 * Keeps the process-wide debug switch and can move spdlog's default logger to standard error.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine::Log {
namespace {
bool g_debug = true;
}

void SetDebugEnabled(bool enabled) { g_debug = enabled; }
bool DebugEnabled() { return g_debug; }

void UseStandardError() {
    static bool done = false;
    // spdlog throws when a logger name is registered twice, so later calls stop here.
    if (done) return;
    done = true;
    auto logger = spdlog::stderr_color_mt("tessaro");
    spdlog::set_default_logger(logger);
    spdlog::set_pattern("[%l] %v");
}

}  // namespace engine::Log
