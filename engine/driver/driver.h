#pragma once
// The automation driver (tessaro --driver, headless or in a window): one command a line on standard input,
// exactly one line of JSON for each on standard output, {"ok":true,...} or
// {"ok":false,"error":"..."}. It acts only through what a player has: time passing, pointer
// presses on the screen, the app notifications. Logs go to standard error.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/driver/driver_commands.h"

namespace engine {

class Driver {
public:
    explicit Driver(DrivenBackend& backend);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    DriverCommands& commands() { return commands_; }
    // Runs one command line and returns its answer (one line of JSON, no newline).
    std::string Execute(std::string_view line);
    bool quitRequested() const { return context_.quit; }
    // Reads commands until "quit", the end of input or `stopRequested` answering true (each of
    // which quits the game); returns the exit status.
    int Run(std::istream& in, std::ostream& out, const std::function<bool()>& stopRequested = nullptr);

private:
    DriverCommands commands_;
    DriverContext context_;
};

// Splits a command line into words; "double quotes" keep spaces, \" and \\ escape. False (with
// a reason) for an unterminated quote.
bool SplitCommandLine(std::string_view line, std::vector<std::string>& words, std::string* error);

}  // namespace engine
