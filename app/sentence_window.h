#pragma once
// A window that shows one sentence until it is closed: what a copy of the program tells the
// player when the system's message box cannot be shown (on X11 SDL needs a helper program for
// it that many desktops lack).
#include <filesystem>
#include <optional>
#include <string>

namespace tessaro {

struct SentenceWindowOptions {
    std::filesystem::path font;
    std::optional<double> seconds;                  // closes by itself after this long (tests)
    std::optional<std::filesystem::path> screenshot;  // its last picture, written when it closes
};

// Blocks until the player closes the window (or presses Enter or Escape). False, with `error`
// set, when no window or text could be shown.
bool ShowSentenceWindow(const std::string& title, const std::string& sentence, const SentenceWindowOptions& options,
                        std::string* error);

}  // namespace tessaro
