// Key presses: names with modifiers, and delivery in the frame's input pass in arrival order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/runtime/keyboard.h"

namespace {

using engine::KeyPress;

// In the expected values the flags after the key are control, shift and alt in that order, and
// omitted ones are false. Only the last part of a name can be the key, so "Ctrl+Shift" is refused,
// while "Ctrl++" gives the key "+" with control held.
TEST(KeyPress, NamesKeysWithTheirModifiers) {
    struct Case {
        const char* name;
        bool ok;
        KeyPress press;
    } cases[] = {
        {"Escape", true, {"Escape"}},
        {"Ctrl+Z", true, {"Z", true}},
        {"ctrl+shift+Tab", true, {"Tab", true, true}},
        {"Alt+Return", true, {"Return", false, false, true}},
        {"Ctrl++", true, {"+", true}},
        {"Keypad Enter", true, {"Keypad Enter"}},
        {"", false, {}},
        {"Ctrl", false, {}},
        {"Ctrl+Shift", false, {}},
        {"Bogus", false, {}},
        {"Ctrl+Bogus", false, {}},
        {"F11", true, {"F11"}},
    };
    for (const Case& c : cases) {
        auto parsed = KeyPress::Parse(c.name);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.name;
        // A refused name leaves the optional empty, so the checks below, which dereference it,
        // must not run.
        if (!c.ok) continue;
        EXPECT_EQ(*parsed, c.press) << c.name;
        EXPECT_TRUE(parsed->Is(c.name)) << c.name;
        // Name and Parse must undo each other: "ctrl+shift+Tab" may be respelled by Name, but
        // parsing that spelling has to give an equal press.
        EXPECT_EQ(KeyPress::Parse(parsed->Name()), parsed) << c.name;
    }
    EXPECT_TRUE((KeyPress{"z", true}).Is("Ctrl+Z")) << "letters in any case";
    EXPECT_FALSE((KeyPress{"Z", true}).Is("Z")) << "modifiers must match";
    EXPECT_FALSE((KeyPress{"Z"}).Is("Ctrl+Z"));
}

TEST(Keyboard, PressesReachListenersInTheInputPassInOrder) {
    engine::Engine eng;
    std::vector<std::string> got;
    eng.keyboard().onKey.AddListener([&](const KeyPress& k) {
        got.push_back(k.Name());
        // A press queued by a listener waits for the next frame.
        if (k.key == "A") eng.keyboard().Queue({"C"});
    });
    eng.keyboard().Queue({"A"});
    eng.keyboard().Queue({"B", false, true});
    EXPECT_TRUE(got.empty()) << "nothing before the frame";
    eng.RunFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"A", "Shift+B"}));
    eng.RunFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"A", "Shift+B", "C"}));
}

}  // namespace
