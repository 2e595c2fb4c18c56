#pragma once
// Opens a web address in the player's browser. Only https addresses are opened; no shell ever
// runs (SDL asks the desktop to open it).
#include <string>

namespace platform {

bool IsOpenableAddress(const std::string& address);
// Returns whether the address was handed to the desktop.
bool OpenAddress(const std::string& address);

}  // namespace platform
