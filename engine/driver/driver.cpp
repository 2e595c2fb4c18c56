/*
 * Turns command lines into one-line JSON answers. Run reads a line and passes it to Execute, which
 * trims and splits it, looks the first word up in the table and calls that handler with the shared
 * context. The context's quit flag ends the loop. Whoever sets it must also call SendQuit, because
 * Run sends the quit only when the flag is still clear.
 */
#include "engine/driver/driver.h"

#include <istream>
#include <ostream>

#include "engine/runtime/engine.h"
#include "engine/backend/driven_backend.h"
#include "engine/backend/scene_view.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

std::string Line(const nlohmann::json& answer) {
    // Node names and texts come from data files: never let a bad byte break the answer line.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Fields are copied over the initial answer, so one named "ok" would replace the true set here.
// Anything but an object adds nothing.
nlohmann::json DriverOk(nlohmann::json fields) {
    nlohmann::json answer = {{"ok", true}};
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) answer[k] = v;
    return answer;
}

nlohmann::json DriverFail(const std::string& error) { return {{"ok", false}, {"error", error}}; }

void DriverCommands::Add(const std::string& name, std::string usage, DriverHandler handler) {
    entries_[name] = Entry{std::move(usage), std::move(handler)};
}

// The pointer stays valid while other commands are added, since map entries do not move.
const DriverCommands::Entry* DriverCommands::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

bool SplitCommandLine(std::string_view line, std::vector<std::string>& words, std::string* error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        // A quote groups only at the start of a word: a"b c" splits into a"b and c". An empty pair
        // "" gives an empty word.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                if (error) *error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

Driver::Driver(DrivenBackend& backend) : context_{backend.engine(), backend} { AddBuiltinCommands(commands_); }

std::string Driver::Execute(std::string_view raw) {
    std::string_view line = Trim(raw);
    std::vector<std::string> words;
    std::string error;
    if (!SplitCommandLine(line, words, &error)) return Line(DriverFail(error));
    if (words.empty()) return Line(DriverFail("empty command (try 'help')"));
    const auto* entry = commands_.Find(words.front());
    if (!entry) return Line(DriverFail("unknown command '" + words.front() + "' (try 'help')"));

    DriverArgs args;
    args.words.assign(words.begin() + 1, words.end());
    std::size_t nameEnd = line.find_first_of(" \t");
    args.rest = nameEnd == std::string_view::npos ? "" : std::string(Trim(line.substr(nameEnd)));
    // A single quoted argument is replaced by its unquoted form, so "My Node" reaches the handler
    // as My Node. With several words, `rest` keeps its quotes.
    if (args.words.size() == 1 && !args.rest.empty() && args.rest.front() == '"') args.rest = args.words.front();
    try {
        return Line(entry->handler(context_, args));
    } catch (const std::exception& e) {
        // A handler's own mistake must not end the session the tests are driving.
        return Line(DriverFail(words.front() + " failed: " + e.what()));
    }
}

int Driver::Run(std::istream& in, std::ostream& out, const std::function<bool()>& stopRequested) {
    auto stopped = [&] { return stopRequested && stopRequested(); };
    std::string line;
    // The flags are tested before getline, which would otherwise block for another line after the
    // session has ended.
    while (!context_.quit && !stopped() && std::getline(in, line)) {
        if (stopped()) break;  // the read was cut short by the stop
        out << Execute(line) << '\n';
        // The other side may wait for this answer before sending its next command; left in the
        // buffer, it would stall both.
        out.flush();
        // The game itself asked to quit during that command: the app ends as it would on a device.
        if (!context_.quit && context_.engine.quitRequested()) {
            context_.engine.SendQuit();
            context_.quit = true;
        }
    }
    if (!context_.quit) context_.engine.SendQuit();  // the other side hung up: quit as the platform would
    return 0;
}

}  // namespace engine
