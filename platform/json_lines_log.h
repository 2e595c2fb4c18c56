#pragma once
// An append-only log of one JSON record per line, written durably: each line is on disk when
// Append returns, or none of it is. A failure to write (disk full, the file a folder) loses that
// line and is told on standard error once per file; it never raises, so no event, wherever it
// is logged from (a guard or the main-thread queue), can end the game.
#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/write_failure.h"

namespace platform {

class JsonLinesLog {
public:
    explicit JsonLinesLog(std::filesystem::path file) : file_(file), failure_(std::move(file)) {}
    // False when the line could not be written.
    bool Append(const nlohmann::json& record) const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    mutable engine::WriteFailureNotice failure_;
    mutable bool lineLeftOpen_ = false;
};

// Wall-clock time in ISO 8601 (UTC) with milliseconds for log records, any time the clock holds.
std::string NowIso8601();
std::string Iso8601(std::chrono::system_clock::time_point when);

}  // namespace platform
