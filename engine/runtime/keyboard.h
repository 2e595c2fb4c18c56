#pragma once
// Key presses, from the window's keyboard or the automation driver, queued and handed to every
// listener in the frame's input pass, in the order they came. A key is named as SDL names it
// ("Escape", "Return", "Space", "Left", "Z", "F11"), with the modifiers held:
//
//   engine.keyboard().onKey.AddListener([](const engine::KeyPress& k) { if (k.Is("Ctrl+Z")) ... });
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"

namespace engine {

struct KeyPress {
    std::string key;
    bool ctrl = false, shift = false, alt = false;

    // "Ctrl+Z", "Shift+Tab", "Escape": the key and exactly these modifiers (case-insensitive).
    bool Is(std::string_view combination) const;
    // The same form back; Parse(k.Name()) == k.
    std::string Name() const;
    // Null for an empty name, one of modifiers only, or a key SDL has no name for.
    static std::optional<KeyPress> Parse(std::string_view combination);
    bool operator==(const KeyPress&) const = default;
};

class Keyboard {
public:
    void Queue(KeyPress press) { queue_.push_back(std::move(press)); }
    bool HasQueued() const { return !queue_.empty(); }
    // Delivers what was queued before the call; presses queued by a listener wait for the next frame.
    void Process();

    Signal<const KeyPress&> onKey;

private:
    std::deque<KeyPress> queue_;
};

}  // namespace engine
