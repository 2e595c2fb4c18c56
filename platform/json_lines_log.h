#pragma once
// An append-only log of one JSON record per line, written durably: each line is on disk when
// Append returns. A failure to write (disk full, folder gone) raises std::runtime_error, as a
// real SDK's error would, so the game's guards are exercised for real.
#include <filesystem>

#include <nlohmann/json.hpp>

namespace platform {

class JsonLinesLog {
public:
    explicit JsonLinesLog(std::filesystem::path file) : file_(std::move(file)) {}
    void Append(const nlohmann::json& record) const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// Wall-clock time in ISO 8601 (UTC) for log records.
std::string NowIso8601();

}  // namespace platform
