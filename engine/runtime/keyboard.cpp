#include "engine/runtime/keyboard.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower needs a value in the range of unsigned char, and a plain char may be
               // negative.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<KeyPress> KeyPress::Parse(std::string_view combination) {
    KeyPress press;
    // Modifiers first, '+'-separated; the rest is the key (which may itself be "+").
    for (;;) {
        const auto plus = combination.find('+');
        if (plus == std::string_view::npos || plus == 0 || plus + 1 >= combination.size()) break;
        const std::string_view word = combination.substr(0, plus);
        if (SameLetters(word, "Ctrl"))
            press.ctrl = true;
        else if (SameLetters(word, "Shift"))
            press.shift = true;
        else if (SameLetters(word, "Alt"))
            press.alt = true;
        else
            break;
        combination.remove_prefix(plus + 1);
    }
    if (combination.empty() || SameLetters(combination, "Ctrl") || SameLetters(combination, "Shift") ||
        SameLetters(combination, "Alt"))
        return std::nullopt;
    press.key = std::string(combination);
    // A name no keyboard has would be delivered and matched by nothing.
    if (SDL_GetKeyFromName(press.key.c_str()) == SDLK_UNKNOWN) return std::nullopt;
    return press;
}

bool KeyPress::Is(std::string_view combination) const {
    auto other = Parse(combination);
    return other && SameLetters(other->key, key) && other->ctrl == ctrl && other->shift == shift &&
           other->alt == alt;
}

std::string KeyPress::Name() const {
    std::string name;
    if (ctrl) name += "Ctrl+";
    if (shift) name += "Shift+";
    if (alt) name += "Alt+";
    return name + key;
}

void Keyboard::Process() {
    // The count is taken up front, which leaves presses added by listeners in the queue. The empty
    // check covers a listener that calls Process itself.
    for (std::size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        KeyPress press = std::move(queue_.front());
        queue_.pop_front();
        onKey.Invoke(press);
    }
}

}  // namespace engine
