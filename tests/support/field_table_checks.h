#pragma once
// Checks a component's field table against the layout it was wired from.
#include <cstddef>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/field_table.h"

namespace testing_support {

// Every field the table names is bound to a node, and the driver's description shows each one
// at the node its layout path leads to.
template <class C>
void ExpectEveryFieldBound(const C& component) {
    nlohmann::json described;
    component.Describe(described);
    ASSERT_FALSE(C::Fields().fields().empty());
    for (const auto& field : C::Fields().fields()) {
        SCOPED_TRACE(field.name);
        ASSERT_TRUE(described.contains(field.name));
        const nlohmann::json shown = field.show(component);
        // The description names the node the layout path leads to (a row: path0, path1, ...).
        const std::string base = component.object()->Path();
        const std::string path = field.path;
        const auto expectAt = [&](const nlohmann::json& one, const std::string& at) {
            ASSERT_FALSE(one.is_null()) << "no node at '" << at << "'";
            const std::string expected = at.empty() ? base : base + "/" + at;
            const std::string text = one.template get<std::string>();
            // The node itself, or "node:Type" of its component.
            EXPECT_TRUE(text == expected || text.rfind(expected + ":", 0) == 0) << text << " vs " << expected;
        };
        if (shown.is_array()) {
            ASSERT_FALSE(shown.empty()) << "no nodes at '" << path << "N'";
            for (std::size_t i = 0; i < shown.size(); ++i) expectAt(shown[i], path + std::to_string(i));
        } else {
            expectAt(shown, path);
        }
    }
}

}  // namespace testing_support
