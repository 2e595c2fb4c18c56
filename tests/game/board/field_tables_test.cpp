// The field tables of the Play stage's components against the real layout: every field they
// name is bound to a node, and the driver's description shows each one where it is bound.
#include "board_fixture.h"
#include "game/ui/tile_cursor.h"
#include "game/ui/tray_warning.h"
#include "support/field_table_checks.h"

namespace tessaro::testing {
namespace {

using testing_support::ExpectEveryFieldBound;

TEST_F(BoardTest, EveryTableFieldOfThePlayStageIsBoundAndDescribed) {
    ExpectEveryFieldBound(*play);
    ExpectEveryFieldBound(*ui);
    ExpectEveryFieldBound(*win);
    ExpectEveryFieldBound(*lose);
    ExpectEveryFieldBound(*hand);
    ASSERT_NE(root->GetComponent<TrayWarning>(), nullptr);
    ExpectEveryFieldBound(*root->GetComponent<TrayWarning>());
    ASSERT_NE(root->GetComponent<TileCursor>(), nullptr);
    ExpectEveryFieldBound(*root->GetComponent<TileCursor>());
}

}  // namespace
}  // namespace tessaro::testing
