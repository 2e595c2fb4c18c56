/*
 * Holds the debug switch and installs the default spdlog logger, which the header's Debug, Warn
 * and Error write through. Until UseStandardError runs, lines go to spdlog's own default logger;
 * the switch works independently of that call.
 */
#include "engine/core/log.h"

#include <memory>
#include <mutex>
#include <string>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace engine::Log {
namespace {
bool g_debug = true;

#ifdef __EMSCRIPTEN__
// A page's standard error is the console's warnings: each line goes to the console at its own
// level instead, so an informational line is no warning.
class BrowserConsoleSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        // The formatter ends the line with a line break, which the console does not need.
        std::string text(line.data(), line.size());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // Critical ranks above err, so it lands here too.
        if (msg.level >= spdlog::level::err)
            emscripten_console_error(text.c_str());
        else if (msg.level == spdlog::level::warn)
            emscripten_console_warn(text.c_str());
        else
            emscripten_console_log(text.c_str());
    }
    void flush_() override {}
};
#endif

}  // namespace

void SetDebugEnabled(bool enabled) { g_debug = enabled; }
bool DebugEnabled() { return g_debug; }

void UseStandardError() {
    // A second registration of the same logger name would make spdlog throw.
    static bool done = false;
    if (done) return;
    done = true;
#ifdef __EMSCRIPTEN__
    auto logger = std::make_shared<spdlog::logger>("tessaro", std::make_shared<BrowserConsoleSink>());
    spdlog::register_logger(logger);
#else
    auto logger = spdlog::stderr_color_mt("tessaro");
#endif
    spdlog::set_default_logger(logger);
    // A warning reads "[warning] text".
    spdlog::set_pattern("[%l] %v");
}

}  // namespace engine::Log
