#pragma once
// A file a service keeps writing (an event log, the reminder schedule, the preference file)
// that cannot be written: the failure is told on standard error once, not at every event, and
// never ends the game.
#include <filesystem>
#include <string>

namespace engine {

class WriteFailureNotice {
public:
    // `consequence` ends the warning: what the failure means for the player.
    explicit WriteFailureNotice(std::filesystem::path file, std::string consequence = "the game goes on without it")
        : file_(std::move(file)), consequence_(std::move(consequence)) {}
    // Warns the first time only, until a write succeeds again.
    void Failed(const std::string& reason);
    void Succeeded() { reported_ = false; }
    bool reported() const { return reported_; }

private:
    std::filesystem::path file_;
    std::string consequence_;
    bool reported_ = false;
};

}  // namespace engine
