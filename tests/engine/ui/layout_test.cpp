// Layout files: a tree with every widget, and the errors a designer can make.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"
#include "support/temp_folder.h"

namespace engine::testing {
namespace {

// Shared by the tree test and the resource folder test, so a change here has to suit both. Slashes
// separate names in a path: the tests find the innermost node as "List/Viewport/Content", while
// the scrollRect names the same node as "Viewport/Content" because its paths start below List.
constexpr const char* kScreen = R"({
  "name": "Screen",
  "canvas": {"sortingOrder": 2},
  "canvasScaler": {"match": 1},
  "children": [
    {"name": "Hud", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200]},
     "canvasGroup": {"alpha": 0.5, "interactable": false},
     "children": [
       {"name": "Progress", "rect": {"pos": [0, -100], "size": [600, 40]},
        "image": {"color": "#FF8000", "alpha": 0.75, "type": "filled", "fillMethod": "horizontal",
                  "fillOrigin": "right", "fillAmount": 0.3, "raycast": false}},
       {"name": "TextLevel", "rect": {"pos": [0, -40], "size": [400, 60]},
        "text": {"text": "Level 1", "size": 56, "color": "#FFFFFFCC", "alignment": "upperLeft",
                 "outline": {"width": 3, "color": "#202020"}}}
     ]},
    {"name": "ButtonPause", "active": false, "rect": {"anchor": [1, 1], "pivot": [1, 1], "pos": [-20, -20],
                                                      "size": [120, 120], "rotation": 15, "scale": 0.9},
     "image": {}, "button": {"interactable": false}},
    {"name": "List", "rect": {"size": [800, 1000]}, "image": {"color": "#000000", "alpha": 0},
     "scrollRect": {"content": "Viewport/Content", "viewport": "Viewport", "horizontal": false,
                    "movement": "clamped", "inertia": false},
     "children": [
       {"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "rectMask": true,
        "children": [{"name": "Content", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [800, 3000]}}]}
     ]}
  ]
})";

TEST(Layout, BuildsTheTreeWithItsWidgets) {
    Engine eng;
    // The screen is taller than the 1080 x 1920 the expected sizes are based on, so a scale factor
    // wrongly left at 1 would show up.
    eng.screen().Resize(1080, 2340);
    LayoutError error;
    SceneObject* root = BuildLayoutText(kScreen, "Layouts/Test/Screen", nullptr, &error);
    ASSERT_NE(root, nullptr) << error.message;
    EXPECT_EQ(root->name(), "Screen");
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder(), 2);
    // A match of 1 follows the height alone: 2340 / 1920 = 1.21875. The canvas is then 1920 units
    // high and 1080 / 1.21875, about 886, units wide.
    EXPECT_NEAR(root->GetComponent<CanvasScaler>()->scaleFactor(), 2340 / 1920.f, 1e-5);

    auto* hud = RectTransform::Of(root->Find("Hud"));
    EXPECT_NEAR(hud->rect().width, 1080 / (2340 / 1920.f), 1e-2);  // stretched across the canvas
    EXPECT_FLOAT_EQ(hud->rect().height, 200);
    // Half the canvas height: the pivot sits on Hud's top edge, and the local position counts from
    // the centre of the 1920-unit canvas.
    EXPECT_FLOAT_EQ(hud->object()->localPosition().y, 960);       // pinned to the top
    EXPECT_FALSE(hud->GetComponent<CanvasGroup>()->interactable());

    auto* bar = root->Find("Hud/Progress")->GetComponent<Image>();
    EXPECT_EQ(bar->type(), ImageType::Filled);
    // The word "right" in the file ends up as the number 1 for a horizontal fill.
    EXPECT_EQ(bar->fillOrigin(), 1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
    EXPECT_FALSE(bar->raycastTarget());
    // The six-digit colour holds no opacity, so the 0.75 comes from the separate "alpha" key.
    EXPECT_EQ(bar->color(), Color::Hex(0xFF8000, 0.75f));
    // The image's own 0.75 times the 0.5 of the canvas group on its parent Hud gives 0.375.
    EXPECT_FLOAT_EQ(bar->EffectiveAlpha(), 0.375f);

    auto* label = root->Find("Hud/TextLevel")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "Level 1");
    EXPECT_EQ(label->fontSize(), 56);
    EXPECT_EQ(label->alignment(), TextAnchor::UpperLeft);
    // Eight digits carry the opacity in the last pair: CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(label->color().a, 0xCC / 255.f, 1e-6);
    EXPECT_FLOAT_EQ(label->outlineWidth(), 3);

    // Find has to reach inactive nodes too, as this one is switched off in the file.
    SceneObject* pause = root->Find("ButtonPause");
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(pause->GetComponent<Button>()->interactable());
    EXPECT_FLOAT_EQ(pause->localEulerAngles().z, 15);
    EXPECT_FLOAT_EQ(pause->localScale().x, 0.9f);

    auto* scroll = root->Find("List")->GetComponent<ScrollRect>();
    // Both references are compared by pointer, so they must lead to the nodes in this very tree
    // and not to lookalikes.
    EXPECT_EQ(scroll->content(), RectTransform::Of(root->Find("List/Viewport/Content")));
    EXPECT_EQ(scroll->viewport()->object(), root->Find("List/Viewport"));
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_EQ(scroll->movementType, MovementType::Clamped);
    EXPECT_FALSE(scroll->inertia);
    // The viewport gives only its anchors, from corner to corner, so its height has to come from
    // List's 1000.
    EXPECT_FLOAT_EQ(scroll->viewport()->rect().height, 1000);
}

TEST(Layout, LoadsFromTheResourceFolders) {
    Engine eng;
    SceneObject* root = nullptr;
    SceneObject* missing = nullptr;
    LayoutError error;
    {
        // The folder lives only for this block. The checks come after it, so they look at a tree
        // that is already built and has no further need of the file.
        testing_support::TempAssets assets("layout");
        assets.Write("Layouts/Screen.json", kScreen);
        root = LoadLayout("Layouts/Screen");
        // The error is passed only to the load that is meant to fail, so its message can come from
        // nowhere else.
        missing = LoadLayout("Layouts/Nope", nullptr, &error);
    }
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->Find("List/Viewport/Content"), nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(error.message.find("Layouts/Nope"), std::string::npos) << error.message;
}

TEST(Layout, AFileIsParsedOnceWhileItIsUnchangedAndListsItsPictures) {
    Engine eng;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    auto dir = std::filesystem::temp_directory_path() / ("tessaro-layout-once-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Layouts");
    auto file = dir / "Layouts" / "Tile.json";
    // The two names used, TileA and TileB, are equally long, so rewriting the file keeps its size.
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the time stamp is read or set.
    auto write = [&](const char* name) {
        std::ofstream(file) << R"({"name": ")" << name << R"(", "image": {"sprite": "Sprites/Face"},
                                   "children": [{"name": "Icon", "image": {"sprite": "Sprites/Icon"}}]})";
    };
    write("TileA");
    // The resource root is shared state, so the old one is kept to be put back below.
    auto previous = Resources::Root();
    Resources::SetRoot(dir);
    SceneObject* first = LoadLayout("Layouts/Tile");
    // Same size and time stamp: the parsed tree is reused, the new text is not read.
    auto stamp = std::filesystem::last_write_time(file);
    write("TileB");
    // The rewrite may have moved the time stamp; putting the old one back leaves the content as
    // the only difference.
    std::filesystem::last_write_time(file, stamp);
    SceneObject* second = LoadLayout("Layouts/Tile");
    // An edited file is read again.
    std::filesystem::last_write_time(file, stamp + std::chrono::seconds(5));
    SceneObject* edited = LoadLayout("Layouts/Tile");
    auto pictures = LayoutPictures("Layouts/Tile");
    // Restored before the first ASSERT, which would leave the test on failure with the root still
    // pointing at a deleted folder.
    Resources::SetRoot(previous);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(first && second && edited);
    EXPECT_EQ(first->name(), "TileA");
    EXPECT_EQ(second->name(), "TileA");
    EXPECT_NE(second->Find("Icon"), nullptr) << "a full tree from the cached parse";
    EXPECT_EQ(edited->name(), "TileB");
    // The root's picture comes first, then the child's.
    EXPECT_EQ(pictures, (std::vector<std::string>{"Sprites/Face", "Sprites/Icon"}));
}

struct ErrorCase {
    const char* layout;
    const char* message;  // expected part of the message
};

TEST(Layout, ErrorsNameTheFileAndTheNodeAndBuildNothing) {
    const ErrorCase cases[] = {
        {"{\"name\": \"A\",\n  \"children\": [\n    {\"name\": \"B\" \"image\": {}}]}",
         "Bad/File: bad JSON at line 3, column"},
        {R"({"name": "A", "children": [{"name": "B", "imgae": {}}]})",
         "Bad/File: A/B: unknown widget or field 'imgae'"},
        {R"({"name": "A", "image": {"alpha": "half"}})", "Bad/File: A: 'alpha' must be a number, got a string"},
        {R"({"name": "A", "image": {"alpha": 2}})", "'alpha' must be between 0 and 1"},
        {R"({"name": "A", "image": {"color": "#12345"}})", "'color' must be a colour"},
        {R"({"name": "A", "image": {"type": "tiled"}})", "'type' must be one of simple, sliced, filled"},
        {R"({"name": "A", "image": {"sprit": "x"}})", "unknown field 'sprit' in image"},
        {R"({"name": "A", "rect": {"pos": [1]}})", "'pos' must be a list of two numbers"},
        {R"({"name": "A", "active": 1})", "'active' must be true or false"},
        {R"({"name": "A", "children": {}})", "'children' must be a list"},
        {R"({"name": "A", "children": [{"rect": {}}]})", "child #1"},
        {R"({"name": "A", "image": {}, "text": {}})", "one graphic"},
        {R"({"name": "A", "scrollRect": {"content": "Viewport/Content"}, "children": [{"name": "Viewport"}]})",
         "A: scrollRect content 'Viewport/Content' is not a node below this one"},
        {R"({"name": "A", "text": {"size": 12.5}})", "'size' must be a whole number"},
        {R"({"name": "A/B"})", "cannot contain '/'"},
        {R"([1, 2])", "a node must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // A fresh engine for each case, so that the check for an empty world below sees only what
        // this layout left behind.
        Engine eng;
        LayoutError error;
        EXPECT_EQ(BuildLayoutText(c.layout, "Bad/File", nullptr, &error), nullptr);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        EXPECT_EQ(error.file, "Bad/File");
        // Some mistakes sit in a child or in a link between nodes, so a parent could exist by the
        // time they are found; it must not stay in the world.
        EXPECT_TRUE(eng.world().roots().empty());
    }
}

// The layout's widgets animate with the UI tweens, bound to the component.
TEST(UiTweens, FadeFillColourAndAnchoredPosition) {
    UiFixture f;
    auto* node = f.Box("Panel", nullptr, {0, 0}, {100, 100});
    auto* image = node->GetComponent<Image>();
    auto* group = node->AddComponent<CanvasGroup>();
    auto* rt = RectTransform::Of(node);
    image->SetType(ImageType::Filled);
    tween::Fade(group, 0, 1)->SetEase(Ease::Linear);
    tween::FillAmount(image, 0, 1)->SetEase(Ease::Linear);
    // Red runs from 1 to 0 and opacity from 1 to 0.5, so halfway they read 0.5 and 0.75.
    tween::ColorTo(image, {0, 0, 1, 0.5f}, 1)->SetEase(Ease::Linear);
    // The delay holds the panel at 0 for the first check; the move then takes from 0.5 s to 1.5 s.
    tween::AnchorPosY(rt, 300, 1)->SetEase(Ease::Linear)->SetDelay(0.5f);
    f.eng.Advance(0.5);
    // The slack of 0.02 is a little more than one frame of a one-second linear tween at 60 frames
    // a second, about 0.017.
    EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(image->color().r, 0.5f, 0.02f);
    EXPECT_NEAR(image->color().a, 0.75f, 0.02f);
    EXPECT_NEAR(rt->anchoredPosition().y, 0, 0.01f);
    tween::Kill(image);  // stops the image's tweens where they are, not the group's
    // Brings the clock to 1.6 s, past the end of the delayed move at 1.5 s.
    f.eng.Advance(1.1);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 300);
    EXPECT_NEAR(node->localPosition().y, 300, 1e-4);
}

}  // namespace
}  // namespace engine::testing
