// What the renderer is handed: order, geometry, colour and clipping; and sprites from disk.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"
#include "support/temp_folder.h"

namespace engine::testing {
namespace {

TEST(DrawOrder, CanvasesBySortingOrderThenTreeOrder) {
    UiFixture f;
    auto* top = SceneObject::Create("Top");
    top->AddComponent<Canvas>()->SetSortingOrder(1);
    auto* late = SceneObject::Create("Late");  // same order as f.canvas, later in the tree
    late->AddComponent<Canvas>();
    f.Box("A", top, {0, 0}, {10, 10});
    f.Box("B", nullptr, {0, 0}, {10, 10});
    auto* c = f.Box("C", nullptr, {0, 0}, {10, 10});
    f.Box("D", c, {0, 0}, {10, 10});
    f.Box("E", late, {0, 0}, {10, 10});
    auto* hidden = f.Box("Hidden", nullptr, {0, 0}, {10, 10});
    hidden->SetActive(false);
    auto* off = f.Box("Off", nullptr, {0, 0}, {10, 10});
    off->GetComponent<Image>()->SetEnabled(false);
    std::string order;
    f.ui.ForEachDrawable([&](const DrawItem& d) { order += d.node->name(); });
    EXPECT_EQ(order, "BCDEA");
}

TEST(DrawOrder, GeometryColourAndClip) {
    UiFixture f;
    f.eng.screen().Resize(540, 960);  // half the design screen: half the pixels per unit
    f.eng.RunFrames(1);
    auto* panel = f.Box("Panel", nullptr, {100, 200}, {400, 200}, false);
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->AddComponent<RectMask>();
    auto* bar = f.Box("Bar", panel, {0, 0}, {200, 100});
    bar->GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    bar->SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
    bar->SetLocalScale({-1, 1, 1});        // and mirrored
    std::vector<DrawItem> items = CollectDrawables(f.eng.world());
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& d = items[0];
    EXPECT_FLOAT_EQ(d.scaleFactor, 0.5f);
    EXPECT_NEAR(d.screenCenter.x, 270 + 50, 1e-3);
    EXPECT_NEAR(d.screenCenter.y, 480 - 100, 1e-3);
    EXPECT_NEAR(d.pixelSize.x, 100, 1e-3);
    EXPECT_NEAR(d.pixelSize.y, 50, 1e-3);
    EXPECT_NEAR(std::fmod(d.angle + 360, 360), 270, 1e-3);  // counter-clockwise = negative clockwise
    EXPECT_TRUE(d.flipX);
    EXPECT_FLOAT_EQ(d.color.a, 0.4f);
    EXPECT_TRUE(d.clipped);
    EXPECT_EQ(d.clip, (PixelRect{270 + 50 - 100, 480 - 100 - 50, 200, 100}));
}

// A picture written to a temporary assets folder.
struct SpriteFolder {
    testing_support::TempAssets assets{"sprites"};
    SpriteFolder() {
        const auto& dir = assets.root();
        std::filesystem::create_directories(dir / "Sprites");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, (dir / "Sprites" / "wide.png").string().c_str());
        SDL_FreeSurface(s);
        std::ofstream(dir / "Sprites" / "broken.png") << "not a picture";
        // The header of a 300 x 200 PNG and its end chunk, no pixels: its size is known without
        // decoding (a file with no end at all is cut short, and refused).
        const unsigned char header[36] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                          0, 0, 0x01, 0x2c, 0, 0, 0, 200,
                                          0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
        std::ofstream(dir / "Sprites" / "headonly.png", std::ios::binary).write(reinterpret_cast<const char*>(header), 36);
    }
};

TEST(Sprite, LoadsSizesCachesAndReportsMissing) {
    SpriteFolder folder;
    Sprite s = LoadSprite("Sprites/wide");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 64);
    EXPECT_EQ(s->height, 32);
    EXPECT_EQ(LoadSprite("Sprites/wide"), s);  // cached
    EXPECT_FALSE(LoadSprite("Sprites/none"));
    EXPECT_FALSE(LoadSprite("Sprites/broken"));
    Sprite headOnly = LoadSprite("Sprites/headonly");  // its pixels are read when it is first drawn
    ASSERT_TRUE(headOnly);
    EXPECT_EQ(headOnly->width, 300);
    EXPECT_EQ(headOnly->height, 200);
    Sprite bordered = WithBorder(s, 1, 2, 3, 4);
    EXPECT_EQ(bordered->border[3], 4);
    EXPECT_EQ(s->border[3], 0);  // the cached picture is untouched

    UiFixture f;
    auto* node = f.Box("Pic", nullptr, {0, 0}, {300, 300});
    auto* image = node->GetComponent<Image>();
    image->SetSprite(s);
    image->SetPreserveAspect(true);
    auto items = CollectDrawables(f.eng.world());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].localRect, (Rect{-150, -75, 300, 150}));  // 2:1 inside the square
    image->SetNativeSize();
    EXPECT_EQ(RectTransform::Of(node)->size(), (Vector2{64, 32}));
}

}  // namespace
}  // namespace engine::testing
