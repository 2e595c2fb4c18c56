#pragma once
// The engine's log. Debug traces can be switched off entirely (the game does at start-up);
// warnings and errors always reach standard error, so bad data is never reported silently.
#include <spdlog/spdlog.h>

namespace engine::Log {

void SetDebugEnabled(bool enabled);
bool DebugEnabled();

template <class... Args>
void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    if (DebugEnabled()) spdlog::info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    spdlog::error(fmt, std::forward<Args>(args)...);
}

// Sends every log line to standard error (the automation driver keeps standard output for answers);
// in a page, to the browser's console at the line's level.
void UseStandardError();

}  // namespace engine::Log
