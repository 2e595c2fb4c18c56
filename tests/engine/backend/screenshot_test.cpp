// Headless screenshots draw the real picture: pictures, nine-slices, fills, rotation,
// transparency and text land on the pixels where the layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/test_assets.h"
#include "engine/runtime/engine.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace {

using namespace engine;
using backend_test::Picture;
using backend_test::TestAssets;

constexpr Uint32 kGreen = 0x00ff00ff, kBlue = 0x0000ffff, kRed = 0xff0000ff;

// Design canvas = screen (1080 x 1920), so one layout unit is one pixel and a node at anchored
// position (x, y) is centred on screen pixel (540 + x, 960 - y).
struct Scene {
    SceneObject* canvas;
    Scene() {
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
    }
    SceneObject* Node(const char* name, Vector2 at, Vector2 size, SceneObject* parent = nullptr) {
        auto* o = SceneObject::Create(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return o;
    }
    Image* ImageAt(const char* name, Vector2 at, Vector2 size, Color color = Color::white()) {
        auto* image = Node(name, at, size)->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
};

bool Near(SDL_Color c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

::testing::AssertionResult PixelIs(const Picture& p, int x, int y, int r, int g, int b, int tolerance = 8) {
    SDL_Color c = p.At(x, y);
    if (Near(c, r, g, b, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << int(c.r) << "," << int(c.g) << ","
                                         << int(c.b) << ", expected " << r << "," << g << "," << b;
}

class ScreenshotTest : public ::testing::Test {
protected:
    TestAssets assets;
    Engine engine;
    HeadlessBackend backend{engine, HeadlessOptions{}};
    Scene scene;
    std::filesystem::path shot = assets.root() / "shot.png";

    void SetUp() override {
        // Two-colour picture: left half green, right half blue.
        assets.Picture("halves", 4, 2, [](int x, int) { return x < 2 ? kGreen : kBlue; });
        // A 30 x 30 frame: a 10-pixel red border around a blue centre.
        assets.Picture("frame", 30, 30, [](int x, int y) {
            bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
            return border ? kRed : kBlue;
        });
    }

    std::unique_ptr<Picture> Shoot() {
        backend.RunFrames(1);
        std::string error;
        EXPECT_TRUE(backend.Screenshot(shot, &error)) << error;
        // TESSARO_KEEP_SHOTS=DIR keeps every picture for a look.
        if (const char* keep = std::getenv("TESSARO_KEEP_SHOTS")) {
            auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::error_code ec;
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / (std::string(info->name()) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return std::make_unique<Picture>(shot);
    }
};

TEST_F(ScreenshotTest, PicturesLandWhereTheLayoutPutsThem) {
    scene.ImageAt("Plain", {-300, 600}, {200, 200}, Color::Hex(0xff0000));
    scene.ImageAt("Halves", {300, 600}, {200, 100})->SetSprite(LoadSprite("Sprites/halves"));
    auto p = Shoot();
    ASSERT_TRUE(p->ok());
    ASSERT_EQ(p->width(), 1080);
    ASSERT_EQ(p->height(), 1920);
    EXPECT_TRUE(PixelIs(*p, 240, 360, 255, 0, 0));  // plain rect in its colour
    EXPECT_TRUE(PixelIs(*p, 100, 360, 0, 0, 0));    // outside it: the black background
    EXPECT_TRUE(PixelIs(*p, 760, 360, 0, 255, 0));  // the picture's left half
    EXPECT_TRUE(PixelIs(*p, 920, 360, 0, 0, 255));  // and its right half
    EXPECT_TRUE(PixelIs(*p, 840, 300, 0, 0, 0));    // above its 100 units of height
}

TEST_F(ScreenshotTest, RotationTurnsCounterClockwiseAndTransparencyBlends) {
    // A bar 300 wide and 40 tall turned by 90 degrees stands upright.
    auto* bar = scene.ImageAt("Bar", {-300, 0}, {300, 40});
    bar->object()->SetLocalEulerAngles({0, 0, 90});
    // Half-transparent white, and red under a group at half opacity, over the black background.
    scene.ImageAt("Veil", {300, 0}, {100, 100}, Color::Hex(0xffffff, 0.5f));
    auto* group = scene.Node("Group", {300, -300}, {100, 100});
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* inGroup = scene.Node("Red", {0, 0}, {100, 100}, group);
    inGroup->AddComponent<Image>()->SetColor(Color::Hex(0xff0000));
    // A bar turned by 45 degrees, its corner region left empty.
    auto* diamond = scene.ImageAt("Diamond", {-300, -500}, {200, 200});
    diamond->object()->SetLocalEulerAngles({0, 0, 45});

    auto p = Shoot();
    ASSERT_TRUE(p->ok());
    EXPECT_TRUE(PixelIs(*p, 240, 840, 255, 255, 255));  // upright bar, 120 above its centre
    EXPECT_TRUE(PixelIs(*p, 120, 960, 0, 0, 0));        // where the unturned bar would be
    EXPECT_TRUE(PixelIs(*p, 840, 960, 128, 128, 128, 12));
    EXPECT_TRUE(PixelIs(*p, 840, 1260, 128, 0, 0, 12));
    EXPECT_TRUE(PixelIs(*p, 240, 1460 - 130, 255, 255, 255));  // the diamond's top point reaches 141 up
    EXPECT_TRUE(PixelIs(*p, 240 - 90, 1460 - 90, 0, 0, 0));     // an unturned square's corner stays empty
}

TEST_F(ScreenshotTest, SlicedKeepsBordersAndFilledShowsItsFraction) {
    auto* sliced = scene.ImageAt("Sliced", {-300, 300}, {300, 300});
    sliced->SetSprite(WithBorder(LoadSprite("Sprites/frame"), 10, 10, 10, 10));
    sliced->SetType(ImageType::Sliced);
    auto* stretched = scene.ImageAt("Stretched", {300, 300}, {300, 300});
    stretched->SetSprite(LoadSprite("Sprites/frame"));

    auto* bar = scene.ImageAt("Fill", {0, -200}, {400, 100});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    auto* column = scene.ImageAt("Column", {-300, -500}, {100, 200});
    column->SetType(ImageType::Filled);
    column->SetFillMethod(FillMethod::Vertical);
    column->SetFillOrigin(1);  // from the top
    column->SetFillAmount(0.25f);
    auto* clock = scene.ImageAt("Clock", {300, -500}, {200, 200});
    clock->SetType(ImageType::Filled);
    clock->SetFillMethod(FillMethod::Radial360);
    clock->SetFillAmount(0.25f);

    auto p = Shoot();
    ASSERT_TRUE(p->ok());
    // Sliced: a 10-unit border whatever the size, the centre stretched.
    EXPECT_TRUE(PixelIs(*p, 240 - 145, 660, 255, 0, 0));
    EXPECT_TRUE(PixelIs(*p, 240 - 120, 660, 0, 0, 255));
    EXPECT_TRUE(PixelIs(*p, 240, 510 + 5, 255, 0, 0));   // top border, 10 units
    EXPECT_TRUE(PixelIs(*p, 240, 510 + 15, 0, 0, 255));  // and no thicker
    EXPECT_TRUE(PixelIs(*p, 240, 810 - 15, 0, 0, 255));
    // Stretched: the border grows with the picture (a third of 300 units).
    EXPECT_TRUE(PixelIs(*p, 840 - 120, 660, 255, 0, 0));
    // Horizontal fill from the left: the left half only.
    EXPECT_TRUE(PixelIs(*p, 540 - 150, 1160, 255, 255, 255));
    EXPECT_TRUE(PixelIs(*p, 540 + 150, 1160, 0, 0, 0));
    // Vertical fill from the top: the top quarter only.
    EXPECT_TRUE(PixelIs(*p, 240, 1460 - 90, 255, 255, 255));
    EXPECT_TRUE(PixelIs(*p, 240, 1460, 0, 0, 0));
    // Radial quarter from the top, clockwise: the upper-right quadrant.
    EXPECT_TRUE(PixelIs(*p, 840 + 50, 1460 - 50, 255, 255, 255));
    EXPECT_TRUE(PixelIs(*p, 840 - 50, 1460 - 50, 0, 0, 0));
    EXPECT_TRUE(PixelIs(*p, 840 + 50, 1460 + 50, 0, 0, 0));
}

TEST_F(ScreenshotTest, TextDrawsInsideItsRectByAlignment) {
    if (!assets.hasFont()) GTEST_SKIP() << "no system font at " << backend_test::kSystemFont;
    auto* left = scene.Node("Left", {0, 400}, {1000, 200})->AddComponent<Text>();
    left->SetText("WWWW");
    left->SetFontSize(120);
    left->SetAlignment(TextAnchor::MiddleLeft);
    auto* outlined = scene.Node("Outlined", {0, -400}, {1000, 200})->AddComponent<Text>();
    outlined->SetText("OOOO");
    outlined->SetFontSize(120);
    outlined->SetColor(Color::Hex(0x000000));
    outlined->SetOutline(6, Color::Hex(0xffff00));

    auto p = Shoot();
    ASSERT_TRUE(p->ok());
    auto countBright = [&](int x0, int y0, int x1, int y1, bool yellow) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                SDL_Color c = p->At(x, y);
                if (c.r > 200 && c.g > 200 && (yellow ? c.b < 60 : c.b > 200)) ++n;
            }
        return n;
    };
    // Left-aligned: glyphs in the rect's left part, nothing in its right part or above it.
    EXPECT_GT(countBright(40, 460, 540, 660, false), 2000);
    EXPECT_EQ(countBright(700, 460, 1040, 660, false), 0);
    EXPECT_EQ(countBright(0, 0, 1080, 440, false), 0);
    // Centred with a yellow outline.
    EXPECT_GT(countBright(240, 1260, 840, 1460, true), 500);
}

TEST_F(ScreenshotTest, InactiveAndDisabledDrawNothing) {
    auto* hidden = scene.ImageAt("Hidden", {0, 0}, {200, 200});
    hidden->object()->SetActive(false);
    auto* disabled = scene.ImageAt("Disabled", {0, 300}, {200, 200});
    disabled->SetEnabled(false);
    auto* shown = scene.ImageAt("Shown", {0, -300}, {200, 200});
    auto p = Shoot();
    ASSERT_TRUE(p->ok());
    EXPECT_TRUE(PixelIs(*p, 540, 960, 0, 0, 0));
    EXPECT_TRUE(PixelIs(*p, 540, 660, 0, 0, 0));
    EXPECT_TRUE(PixelIs(*p, 540, 1260, 255, 255, 255));
    (void)shown;
}

TEST_F(ScreenshotTest, TheCanvasScalerFitsTheDesignCanvasToAnotherScreen) {
    // Half the design size: everything shrinks by half around the centre.
    engine.screen().Resize(540, 960);
    scene.ImageAt("Plain", {-300, 600}, {200, 200}, Color::Hex(0xff0000));
    auto p = Shoot();
    ASSERT_TRUE(p->ok());
    ASSERT_EQ(p->width(), 540);
    EXPECT_TRUE(PixelIs(*p, 120, 180, 255, 0, 0));
    EXPECT_TRUE(PixelIs(*p, 120 + 60, 180, 0, 0, 0));
}

}  // namespace

namespace {

TEST_F(ScreenshotTest, AScrollViewportClipsItsContent) {
    auto* view = scene.Node("View", {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = scene.Node("Content", {0, 0}, {400, 1200}, view);
    content->AddComponent<Image>()->SetColor(Color::Hex(0x00ff00));
    scroll->SetContent(RectTransform::Of(content));
    auto p = Shoot();
    ASSERT_TRUE(p->ok());
    EXPECT_TRUE(PixelIs(*p, 540, 960, 0, 255, 0));
    EXPECT_TRUE(PixelIs(*p, 540, 960 - 190, 0, 255, 0));
    EXPECT_TRUE(PixelIs(*p, 540, 960 - 250, 0, 0, 0));  // the content goes on, clipped
    EXPECT_TRUE(PixelIs(*p, 540, 960 + 250, 0, 0, 0));
}

}  // namespace
