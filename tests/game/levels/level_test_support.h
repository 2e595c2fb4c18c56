#pragma once
// Shared by the level tests: a throw-away assets folder, a capture of the log, and a play
// controller stand-in whose tile count the reader keeps.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "engine/resources/resources.h"
#include "support/temp_folder.h"
#include "engine/scene/component.h"
#include "game/levels/tile_tally.h"

namespace levels_test {

using testing_support::TempAssets;

// Collects the warnings and errors logged while it lives.
class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<Sink>()) { spdlog::default_logger()->sinks().push_back(sink_); }
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(sink_));
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return sink_->lines; }
    bool Contains(const std::string& text) const {
        for (const auto& l : sink_->lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string All() const {
        std::string out;
        for (const auto& l : sink_->lines) out += l + "\n";
        return out;
    }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        std::vector<std::string> lines;
        void sink_it_(const spdlog::details::log_msg& msg) override {
            if (msg.level >= spdlog::level::warn) lines.emplace_back(msg.payload.data(), msg.payload.size());
        }
        void flush_() override {}
    };
    std::shared_ptr<Sink> sink_;
};

// Stands in for the play controller: the reader counts its tiles into it.
class FakeBoard : public engine::Component, public tessaro::TileTally {};

}  // namespace levels_test
