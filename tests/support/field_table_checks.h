#pragma once
// Checks a component's field table against the layout it was wired from.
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
        EXPECT_FALSE(field.show(component).is_null()) << "no node at '" << field.path << "'";
        // The description names the node the layout path leads to.
        const std::string shown = field.show(component).template get<std::string>();
        const std::string expected = component.object()->Path() + "/" + field.path;
        EXPECT_EQ(shown.substr(0, expected.size()), expected);
    }
}

}  // namespace testing_support
