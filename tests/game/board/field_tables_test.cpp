// The field tables of the Play stage's components against the real layout: every field they
// name is bound to a node, and the driver's description shows each one where it is bound.
#include <nlohmann/json.hpp>

#include "board_fixture.h"
#include "game/core/field_table.h"

namespace tessaro::testing {
namespace {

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

TEST_F(BoardTest, EveryTableFieldOfThePlayStageIsBoundAndDescribed) {
    ExpectEveryFieldBound(*ui);
    ExpectEveryFieldBound(*win);
    ExpectEveryFieldBound(*lose);
}

}  // namespace
}  // namespace tessaro::testing
