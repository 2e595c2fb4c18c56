// The nesting bound every reader of outside JSON and XML applies before walking a document.
#include "engine/core/nesting.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using engine::JsonNestingProblem;
using engine::XmlNestingProblem;

// Arrays(3) is "[[[]]]": valid JSON whose depth is the number of opening brackets.
std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonNesting, RefusesOnlyWhatOpensBelowTheLimit) {
    struct Case {
        const char* name;
        std::string text;
        bool tooDeep;
    } cases[] = {
        {"at the limit", Arrays(16), false},
        {"one past", Arrays(17), true},
        {"objects and arrays alike", R"({"a":{"b":[{"c":[[[[[[[[[[[[[1]]]]]]]]]]]]]}]}})", true},
        {"brackets inside a string do not count", "[\"" + std::string(100, '[') + "\"]", false},
        {"deep and cut short", std::string(300000, '['), true},
        {"a syntax error before the depth is left to the parse", "[[[}" + Arrays(100), false},
        {"not JSON at all", "<map/>", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        // Without a limit of its own the check uses 16. It reads from the front and stops at
        // whichever comes first: "[[[}" ends at the fault, three levels down, so the 100 brackets
        // after it are not reached, while 300000 open brackets pass the limit long before the
        // missing ends matter.
        auto problem = JsonNestingProblem(c.text);
        EXPECT_EQ(problem.has_value(), c.tooDeep) << c.name;
        if (problem) {
            EXPECT_EQ(*problem, "nested deeper than 16 levels") << c.name;
        }
    }
}

TEST(JsonNesting, CommentsAreSkippedOnlyWhenTheReaderAllowsThem) {
    const std::string text = "// [[[\n" + Arrays(3);
    EXPECT_FALSE(JsonNestingProblem(text, 2, /*ignoreComments=*/false));  // a syntax error at once
    // Only the three brackets after the comment count, which is over 2 but not over 3. Had those
    // inside it counted too, the next check would see 6 levels and fail.
    EXPECT_TRUE(JsonNestingProblem(text, 2, /*ignoreComments=*/true));
    EXPECT_FALSE(JsonNestingProblem(text, 3, /*ignoreComments=*/true));
}

TEST(XmlNesting, CountsLevelsBelowTheNodeWithoutRecursion) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<a>";
        text += "<b/><c>text</c>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        return text;
    };
    struct Case {
        int depth;  // of the <a>, below which <b/> and <c>'s text add two levels
        int limit;
        bool tooDeep;
    } cases[] = {{1, 3, false}, {2, 3, true}, {14, 16, false}, {15, 16, true}, {300000, 16, true}};
    // The text inside <c> is the deepest node, at depth + 2: 14 gives 16 and passes, 15 gives 17
    // and is refused. At 300000 levels, a check that called itself for each level could run out of
    // stack.
    for (const auto& c : cases) {
        pugi::xml_document doc;
        const std::string text = nested(c.depth);
        ASSERT_TRUE(doc.load_buffer(text.data(), text.size()));
        EXPECT_EQ(XmlNestingProblem(doc, c.limit).has_value(), c.tooDeep) << c.depth << " under " << c.limit;
    }
    pugi::xml_document empty;
    EXPECT_FALSE(XmlNestingProblem(empty));
    // Siblings after a deep branch are walked at their own depth.
    pugi::xml_document wide;
    ASSERT_TRUE(wide.load_string("<r><a><b><c/></b></a><d/><e><f/></e></r>"));
    // The deepest path is r, a, b, c: 4 levels. A walk that did not climb back after c would count
    // d, e and f too deep and refuse this.
    EXPECT_FALSE(XmlNestingProblem(wide, 4));
    EXPECT_TRUE(XmlNestingProblem(wide, 3));
}

}  // namespace
