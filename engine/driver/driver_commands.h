#pragma once
// The automation driver's command table: one entry per command name, each a handler that gets
// the words of the command line and answers one JSON object. Anyone with the table (the program,
// the game through its launch settings) may add commands; a name added twice replaces the first.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class DrivenBackend;

struct DriverContext {
    Engine& engine;
    DrivenBackend& backend;
    bool quit = false;  // set by a command that ends the session (after its answer)
};

struct DriverArgs {
    std::vector<std::string> words;  // after the command name; "double quotes" group words
    std::string rest;                // everything after the command name, trimmed, quotes removed
                                     // when the whole rest is one quoted word
};

// The answer: DriverOk(fields) or DriverFail(reason).
using DriverHandler = std::function<nlohmann::json(DriverContext&, const DriverArgs&)>;

nlohmann::json DriverOk(nlohmann::json fields = nlohmann::json::object());
nlohmann::json DriverFail(const std::string& error);

class DriverCommands {
public:
    struct Entry {
        std::string usage;  // e.g. "advance SECONDS"
        DriverHandler handler;
    };
    void Add(const std::string& name, std::string usage, DriverHandler handler);
    const Entry* Find(const std::string& name) const;
    const std::map<std::string, Entry>& entries() const { return entries_; }

private:
    std::map<std::string, Entry> entries_;
};

// advance, frames, tap, tap_at, key, drag, tree, find, prefs, pause, resume, quit, screenshot, events, help.
void AddBuiltinCommands(DriverCommands& commands);

}  // namespace engine
