// Canvas scaler math, rect layout under a resized screen, group alpha and the filled-image clamp.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// These tests check the numbers behind the UI layout: canvas scale, anchored rectangles, hit
// tests, inherited group settings and the filled part of an image. Each one creates an Engine
// before any scene object, then builds a small tree and reads the results directly, without
// running frames. A new screen size reaches the layout through Refit on the scaler and then
// ApplyLayout on an anchored rectangle. Layout units are a hundredth of a world unit, which
// explains the divisions by 100.
struct ScalerCase {
    int width, height;
    // 0 fits the width, 1 fits the height, and values between blend the two ratios in log space.
    float match;
    float scale;          // expected pixels per layout unit
    // A width of 0 means that no explicit size is checked for the case.
    float rectW, rectH;   // expected canvas rect, layout units
};

TEST(CanvasScaler, FitsTheDesignCanvasToTheScreen) {
    // For 1536 x 2048 the ratios are about 1.422 by width and 1.067 by height. By width the canvas
    // is 2048 / 1.422 = 1440 units high; halfway the scale is the root of their product, about
    // 1.232.
    const ScalerCase cases[] = {
        {1080, 1920, 0, 1, 1080, 1920},            // 9:16, the design canvas itself
        {540, 960, 0.5f, 0.5f, 1080, 1920},        // same aspect, half the pixels
        {1536, 2048, 0, 1536 / 1080.f, 1080, 1440},  // 3:4 by width: shorter canvas
        {1536, 2048, 1, 2048 / 1920.f, 1536 / (2048 / 1920.f), 1920},  // 3:4 by height
        {1080, 2340, 0, 1, 1080, 2340},            // tall phone by width
        {1080, 2340, 1, 2340 / 1920.f, 1080 / (2340 / 1920.f), 1920},
        // Halfway in log space: the geometric mean of the two ratios.
        {1536, 2048, 0.5f, std::sqrt((1536 / 1080.f) * (2048 / 1920.f)), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Engine eng;
        eng.screen().Resize(c.width, c.height);
        auto* node = SceneObject::Create("Canvas");
        node->AddComponent<Canvas>();
        auto* scaler = node->AddComponent<CanvasScaler>();
        scaler->SetMatchWidthOrHeight(c.match);
        // No frame runs here, so the fit is requested explicitly after the screen size and the
        // match value are set.
        scaler->Refit();
        EXPECT_NEAR(scaler->scaleFactor(), c.scale, 1e-4);
        Rect r = RectTransform::Of(node)->rect();
        // Whatever the match value, the canvas rectangle times the scale must cover the screen
        // exactly. This also checks the blended case, which lists no size.
        EXPECT_NEAR(r.width * c.scale, float(c.width), 0.05f);
        EXPECT_NEAR(r.height * c.scale, float(c.height), 0.05f);
        if (c.rectW > 0) {
            EXPECT_NEAR(r.width, c.rectW, 0.05f);
            EXPECT_NEAR(r.height, c.rectH, 0.05f);
        }
        // The node's world scale stays at 1/100 for every screen; only the scale factor and the
        // rectangle change.
        EXPECT_FLOAT_EQ(node->lossyScale().x, 0.01f);
    }
}

TEST(CanvasScaler, MatchIsClampedAndScreenMappingRoundTrips) {
    Engine eng;
    eng.screen().Resize(1080, 2340);
    auto* node = SceneObject::Create("Canvas");
    auto* scaler = node->AddComponent<CanvasScaler>();
    scaler->SetMatchWidthOrHeight(3);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1);
    scaler->SetMatchWidthOrHeight(-1);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0);

    // Top-left pixel is the canvas's upper-left corner: (-540, +1170) layout units.
    Vector2 w = ScreenToWorld({0, 0}, 1);
    EXPECT_FLOAT_EQ(w.x, -5.4f);
    // Pixel rows grow downwards and world y grows upwards, so row 0 maps to the positive edge:
    // 1170 / 100 = 11.7.
    EXPECT_FLOAT_EQ(w.y, 11.7f);
    Vector2 back = WorldToScreen({w.x, w.y, 0}, 1);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    Vector2 centre = WorldToScreen({0, 0, 0}, 2);
    // The centre of the screen is the world origin at any scale factor, so passing 2 still gives
    // half of 1080 x 2340.
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 1170);
}

// A panel pinned to the top of the canvas stays there when the screen grows; a tween that moved
// it meanwhile is not undone.
TEST(RectTransform, AnchoredPositionSurvivesAParentResize) {
    Engine eng;
    auto* canvasNode = SceneObject::Create("Canvas");
    canvasNode->AddComponent<Canvas>();
    auto* scaler = canvasNode->AddComponent<CanvasScaler>();
    auto* top = SceneObject::Create("Top", canvasNode);
    auto* rt = top->AddComponent<RectTransform>();
    // Both anchors lie on the parent's top edge, from its left to its right side: the width
    // follows the parent while the height comes from the size delta alone.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 200});
    rt->SetAnchoredPosition({0, -10});
    // The canvas is 1920 units high around its centre, so its top is at 960, and the pivot on the
    // panel's upper edge sits 10 below it.
    EXPECT_FLOAT_EQ(top->localPosition().y, 960 - 10);
    EXPECT_FLOAT_EQ(rt->rect().width, 1080);

    top->SetLocalPosition({5, 950 - 40, 0});  // a tween moved it 40 units down
    eng.screen().Resize(1080, 2340);
    scaler->Refit();
    rt->ApplyLayout();
    // The move left the panel 50 below the old top, 960 - 910. That distance is kept from the new
    // top: 1170 - 50 = 1120.
    EXPECT_FLOAT_EQ(top->localPosition().y, 1170 - 50);
    EXPECT_FLOAT_EQ(top->localPosition().x, 5);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -50);

    // Offsets: the bar spans the full width less 20 units each side.
    rt->SetOffsetMin({20, rt->offsetMin().y});
    // The upper-right offset is negative to go inwards: 1080 - 20 - 20 = 1040. Passing the current
    // y back leaves the vertical layout as it was.
    rt->SetOffsetMax({-20, rt->offsetMax().y});
    EXPECT_FLOAT_EQ(rt->rect().width, 1040);

    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corner 0 is at the left edge and corner 2 at the top. The new offsets count from the
    // anchors, so the earlier shift of 5 units no longer shows.
    EXPECT_NEAR(corners[0].x, (-540 + 20) / 100.f, 1e-4);
    EXPECT_NEAR(corners[2].y, (1170 - 50) / 100.f, 1e-4);
}

TEST(Canvas, NestedCanvasIsLaidOutByTheOuterOne) {
    Engine eng;
    auto* outer = SceneObject::Create("Outer");
    outer->AddComponent<Canvas>();
    auto* inner = SceneObject::Create("Inner", outer);
    auto* rt = inner->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 200});
    rt->SetAnchoredPosition({100, 50});
    inner->AddComponent<Canvas>()->Refit();
    // A second 1/100 on the inner canvas would multiply with the outer one and shrink its content
    // a hundredfold.
    EXPECT_EQ(inner->localScale(), Vector3::one());
    EXPECT_EQ(rt->size(), (Vector2{200, 200}));
    Vector2 px;
    ASSERT_TRUE(NodeScreenCenter(inner, px));
    EXPECT_NEAR(px.x, 540 + 100, 1e-3);
    // Layout y points up, so 50 units above the centre is a smaller pixel row: 960 - 50 = 910.
    EXPECT_NEAR(px.y, 960 - 50, 1e-3);
}

TEST(RectTransform, HitTestHonoursRotationAndScale) {
    Engine eng;
    auto* canvasNode = SceneObject::Create("Canvas");
    canvasNode->AddComponent<Canvas>();
    auto* bar = SceneObject::Create("Bar", canvasNode);
    auto* rt = bar->AddComponent<RectTransform>();
    rt->SetSizeDelta({400, 40});
    // 400 x 40 units reach 2.0 by 0.2 world units from the centre, so 1.9 along the length is just
    // inside.
    EXPECT_TRUE(rt->ContainsWorldPoint({1.9f, 0, 0}));
    bar->SetLocalEulerAngles({0, 0, 90});  // now tall and thin
    EXPECT_FALSE(rt->ContainsWorldPoint({1.9f, 0, 0}));
    EXPECT_TRUE(rt->ContainsWorldPoint({0, 1.9f, 0}));
    // The scale acts along the bar's own length, which is now vertical: it reaches 1.0 instead of
    // 2.0, so 1.9 falls outside and 0.9 inside.
    bar->SetLocalScale({0.5f, 1, 1});
    EXPECT_FALSE(rt->ContainsWorldPoint({0, 1.9f, 0}));
    EXPECT_TRUE(rt->ContainsWorldPoint({0, 0.9f, 0}));
}

TEST(CanvasGroup, AlphaMultipliesDownTheTreeAndFlagsInherit) {
    Engine eng;
    auto* root = SceneObject::Create("Root");
    auto* outer = root->AddComponent<CanvasGroup>();
    auto* child = SceneObject::Create("Child", root);
    auto* inner = child->AddComponent<CanvasGroup>();
    auto* leaf = SceneObject::Create("Leaf", child);
    auto* image = leaf->AddComponent<Image>();
    image->SetAlpha(0.8f);
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    // 0.8 * 0.5 * 0.5 = 0.2: the image's own alpha times that of both groups above it.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
    outer->SetAlpha(7);  // clamped
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f);
    inner->SetEnabled(false);  // a disabled group has no say
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.8f);

    EXPECT_TRUE(CanvasGroup::InteractableAt(leaf));
    outer->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::InteractableAt(leaf));
    // The two flags are separate: switching off interaction on the outer group leaves it blocking
    // raycasts.
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(leaf));
    outer->SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(leaf));
}

TEST(Image, FillAmountIsClampedAndShapesTheFilledPart) {
    Engine eng;
    auto* image = SceneObject::Create("Bar")->AddComponent<Image>();
    image->SetType(ImageType::Filled);
    struct {
        float in, stored;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {std::nanf(""), 0}};
    for (auto c : cases) {
        image->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.stored) << c.in;
    }
    image->SetFillAmount(0.25f);
    EXPECT_EQ(image->FilledFraction(), (Rect{0, 0, 0.25f, 1}));
    image->SetFillOrigin(1);
    // Origin 1 fills from the far end, so the part starts at 1 - 0.25 = 0.75. The origin is kept
    // when the method turns vertical below.
    EXPECT_EQ(image->FilledFraction(), (Rect{0.75f, 0, 0.25f, 1}));
    image->SetFillMethod(FillMethod::Vertical);
    EXPECT_EQ(image->FilledFraction(), (Rect{0, 0.75f, 1, 0.25f}));
    image->SetType(ImageType::Simple);
    // The fill settings count only for the Filled type; a simple image shows the whole rectangle.
    EXPECT_EQ(image->FilledFraction(), (Rect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace engine
