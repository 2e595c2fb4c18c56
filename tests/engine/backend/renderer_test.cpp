// The renderer's own rules: the letterbox, text textures made once per text, mirrored pictures,
// and triangles too big for the software filler.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "support/test_assets.h"
#include "engine/backend/render/image_mesh.h"
#include "engine/backend/render/renderer.h"
#include "engine/backend/sdl/letterbox.h"

namespace {

using namespace engine;

TEST(Letterbox, KeepsNineBySixteenCentredInAnyWindow) {
    struct Case {
        int w, h;
        SDL_Rect expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exactly the aspect
        {1080, 960, {270, 0, 540, 960}},   // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // too tall: bars above and below
        {1082, 1921, {1, 0, 1080, 1921}},  // within a pixel of the aspect: no thinner bar than that
        {1, 1, {0, 0, 1, 1}},
        {0, 100, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SDL_Rect r = LetterboxRect(c.w, c.h);
        EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.expected.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.expected.h) << c.w << "x" << c.h;
    }
}

class RendererTest : public ::testing::Test {
protected:
    backend_test::TestAssets assets;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(sdl);

    ~RendererTest() override {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
    SDL_Color At(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void Begin() { renderer->BeginFrame({0, 0, 400, 400}, Color::black(), Color::black()); }
    DrawText Label(const std::string& text, float alpha = 1) {
        DrawText t;
        t.corners[0] = {0, 200};
        t.corners[1] = {0, 0};
        t.corners[2] = {400, 0};
        t.corners[3] = {400, 200};
        t.rectSize = {400, 200};
        t.text = text;
        t.fontFile = (assets.root() / "Fonts" / "Comfortaa-Bold.ttf").string();
        t.fontSize = 40;
        t.color = Color{1, 1, 1, alpha};
        return t;
    }
};

TEST_F(RendererTest, AFrameBeginsWithTheBarsAroundTheScreenAndTheBackgroundOnIt) {
    const Color bars = Color::Hex(0x0c0c10), background = Color::Hex(0x204060);
    struct Case {
        SDL_Rect screen;
        Color bars;
    } cases[] = {{{0, 0, 400, 400}, bars},  // the whole target: no bars at all
                 {{100, 0, 200, 400}, bars},
                 {{100, 0, 200, 400}, background}};  // bars like the screen: one clear paints both
    for (const auto& c : cases) {
        SDL_FillRect(target, nullptr, 0xffffffff);
        renderer->BeginFrame(c.screen, background, c.bars);
        renderer->EndFrame();
        const SDL_Color inside = At(c.screen.x + 10, 200), outside = At(5, 200);
        EXPECT_EQ(inside.r, 0x20);
        EXPECT_EQ(inside.b, 0x60);
        EXPECT_EQ(outside.b, c.screen.x == 0 ? 0x60 : int(std::lround(c.bars.b * 255))) << c.screen.x;
    }
}

TEST_F(RendererTest, TextIsRenderedOnceUntilItChanges) {
    if (!assets.hasFont()) GTEST_SKIP() << "no system font";
    for (int frame = 0; frame < 5; ++frame) {
        Begin();
        renderer->Draw(Label("Level 1", 1.0f - frame * 0.2f));  // a fade reuses the glyphs
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->texts().renders(), 1u);
    Begin();
    renderer->Draw(Label("Level 2"));
    renderer->EndFrame();
    EXPECT_EQ(renderer->texts().renders(), 2u);
    // Texts nobody draws any more are let go.
    for (int frame = 0; frame < 400; ++frame) {
        Begin();
        renderer->Draw(Label("Level 2"));
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->texts().size(), 1u);
    EXPECT_EQ(renderer->texts().renders(), 2u);
    // A font that renders nothing for a while is closed; a new text opens it again.
    EXPECT_EQ(renderer->texts().fontsOpen(), 1u);
    for (std::uint64_t frame = 0; frame < TextCache::kFontIdleFrames; ++frame) {
        Begin();
        renderer->Draw(Label("Level 2"));
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->texts().fontsOpen(), 0u);
    Begin();
    renderer->Draw(Label("Level 3"));
    renderer->EndFrame();
    EXPECT_EQ(renderer->texts().fontsOpen(), 1u);
    EXPECT_EQ(renderer->texts().renders(), 3u);
}

TEST_F(RendererTest, AScalingTextIsRenderedOnceAtTheSizeItComesToRestAt) {
    if (!assets.hasFont()) GTEST_SKIP() << "no system font";
    // A dialog scaling in about the screen's centre: its text's corners grow frame by frame.
    auto inkWidth = [&] {
        int left = 400, right = -1;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if (At(x, y).r > 128) left = std::min(left, x), right = std::max(right, x);
        return right - left + 1;
    };
    int half = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        const float k = frame / 10.0f;
        DrawText t = Label("Level Complete!");
        for (auto& c : t.corners) c = Vector2{200, 100} + (c - Vector2{200, 100}) * k;
        t.layoutScale = 1;
        Begin();
        renderer->Draw(t);
        renderer->EndFrame();
        if (frame == 5) half = inkWidth();
    }
    EXPECT_EQ(renderer->texts().renders(), 1u);
    const int full = inkWidth();
    EXPECT_GT(full, 100);
    EXPECT_NEAR(half, full / 2, 3) << "the texture is stretched with the text";
}

// A frame kept while its fingerprint is taken draws the same pixels as the frame drawn at once,
// and a frame's record holds that frame alone (fewer draws than the frame before, another order).
TEST_F(RendererTest, AFrameDrawnFromItsRecordLooksLikeTheFrameDrawnAtOnce) {
    assets.Picture("halves", 8, 1, [](int x, int) { return x < 4 ? 0x00ff00ffu : 0x0000ffffu; });
    assets.Picture("around", 2, 2, [](int, int) { return 0x8040c0ffu; });
    SpriteData around;
    around.file = (assets.root() / "Sprites" / "around.png").string();
    around.width = around.height = 2;
    DrawMesh picture;
    picture.picture = (assets.root() / "Sprites" / "halves.png").string();
    picture.quads.push_back({{{120, 300}, {120, 100}, {280, 100}, {280, 300}}, {0, 0, 8, 1}, Color::white()});
    DrawMesh plain;  // no picture: a plain rect, half transparent, clipped
    plain.quads.push_back({{{150, 380}, {150, 20}, {250, 20}, {250, 380}}, {0, 0, 1, 1}, Color{1, 0, 0, 0.5f}});
    plain.clip = ScreenClip{0, 0, 200, 400};
    const bool text = assets.hasFont();
    struct Frame {
        bool surroundings;
        std::vector<const DrawMesh*> meshes;
    } frames[] = {{true, {&picture, &plain}}, {false, {&plain}}, {false, {&plain, &picture}}};
    SDL_Surface* direct = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* directSdl = SDL_CreateSoftwareRenderer(direct);
    {
        Renderer drawnAtOnce(directSdl);
        auto draw = [&](Renderer& r, const Frame& f) {
            const SDL_Rect screen{100, 0, 200, 400};  // bars left and right
            if (f.surroundings) r.BeginFrame(screen, Color::Hex(0x204060), around);
            else r.BeginFrame(screen, Color::Hex(0x204060), Color::Hex(0x0c0c10));
            for (const DrawMesh* m : f.meshes) r.Draw(*m);
            if (text) r.Draw(Label("Kept"));
            r.EndFrame();
        };
        for (std::size_t k = 0; k < std::size(frames); ++k) {
            SCOPED_TRACE(k);
            draw(drawnAtOnce, frames[k]);
            renderer->SetFingerprintOnly(true);
            draw(*renderer, frames[k]);
            renderer->SetFingerprintOnly(false);
            SDL_FillRect(target, nullptr, 0xffffffff);
            renderer->DrawRecorded();
            SDL_RenderFlush(directSdl);
            SDL_RenderFlush(sdl);
            int differ = 0;
            for (int y = 0; y < 400; ++y)
                differ += std::memcmp(static_cast<const Uint8*>(direct->pixels) + y * direct->pitch,
                                      static_cast<const Uint8*>(target->pixels) + y * target->pitch, 400 * 4) != 0;
            EXPECT_EQ(differ, 0) << "rows that differ";
        }
    }
    SDL_DestroyRenderer(directSdl);
    SDL_FreeSurface(direct);
}

TEST_F(RendererTest, AMirroredPictureShowsItsRightSideOnTheLeft) {
    assets.Picture("halves", 8, 1, [](int x, int) { return x < 4 ? 0x00ff00ffu : 0x0000ffffu; });
    DrawMesh mesh;
    mesh.picture = (assets.root() / "Sprites" / "halves.png").string();
    // Scale -1 on x: the corners' left and right swap.
    mesh.quads.push_back({{{300, 300}, {300, 100}, {100, 100}, {100, 300}}, {0, 0, 8, 1}, Color::white()});
    Begin();
    renderer->Draw(mesh);
    renderer->EndFrame();
    EXPECT_EQ(At(150, 200).b, 255);  // blue, the picture's right half, now on the left
    EXPECT_EQ(At(250, 200).g, 255);
}

TEST_F(RendererTest, HugeTrianglesOfABigPictureAreSplitNotCrashed) {
    assets.Picture("big", 1024, 1024, [](int, int) { return 0xff8000ffu; });
    DrawMesh mesh;
    mesh.picture = (assets.root() / "Sprites" / "big.png").string();
    // A fan like a radial fill's, far bigger than the screen.
    mesh.vertices = {{{200, 200}, Color::white(), {512, 512}},
                     {{-5000, -5000}, Color::white(), {0, 1024}},
                     {{5000, -5000}, Color::white(), {1024, 1024}},
                     {{5000, 5000}, Color::white(), {1024, 0}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    Begin();
    renderer->Draw(mesh);
    renderer->EndFrame();
    EXPECT_GT(renderer->trianglesDrawn(), 2u);
    SDL_Color c = At(300, 100);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_EQ(At(100, 300).r, 0);  // outside the fan
}

TEST_F(RendererTest, AClipKeepsAThinSliverOfAStretchedPlainRect) {
    DrawMesh mesh;
    mesh.quads.push_back({{{0, 400}, {0, 0}, {400, 0}, {400, 400}}, {0, 0, 1, 1}, Color::white()});
    mesh.clip = ScreenClip{100, 100, 3, 200};
    Begin();
    renderer->Draw(mesh);
    renderer->EndFrame();
    EXPECT_EQ(At(101, 150).r, 255);
    EXPECT_EQ(At(104, 150).r, 0);
    EXPECT_EQ(At(101, 310).r, 0);
}

TEST_F(RendererTest, TheNinePiecesOfASlicedImageMeetWithoutGapsAtAnyScale) {
    // A panel stretched from a 12 x 12 picture with 4-pixel borders, at canvas scales that are
    // not whole and at the scales a dialog passes through while it opens: no pixel inside the
    // panel may be left unpainted between two pieces.
    assets.Picture("panel", 12, 12, [](int, int) { return 0xff0000ffu; });
    SpriteData data;
    data.file = (assets.root() / "Sprites" / "panel.png").string();
    data.width = data.height = 12;
    data.border[0] = data.border[1] = data.border[2] = data.border[3] = 4;
    for (float scale : {0.3333f, 0.5f, 0.6667f, 0.7f, 0.7711f, 0.8437f, 0.9f, 0.95f, 1.0f, 1.0463f, 1.4222f}) {
        for (float origin : {10.0f, 10.37f, 10.5f, 10.81f}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " origin " << origin);
            const float w = 240 * scale, h = 180 * scale;  // a 240 x 180 panel
            ImageShape shape;
            shape.corners[0] = {origin, origin + h};
            shape.corners[1] = {origin, origin};
            shape.corners[2] = {origin + w, origin};
            shape.corners[3] = {origin + w, origin + h};
            shape.rectSize = {240, 180};
            shape.sprite = &data;
            shape.type = ImageType::Sliced;
            DrawMesh mesh;
            mesh.picture = data.file;
            BuildImageMesh(shape, mesh);
            Begin();
            renderer->Draw(mesh);
            renderer->EndFrame();
            int gaps = 0;
            for (int y = int(origin) + 1; y < int(origin + h) - 1; ++y)
                for (int x = int(origin) + 1; x < int(origin + w) - 1; ++x)
                    if (At(x, y).r != 255) ++gaps;
            EXPECT_EQ(gaps, 0);
        }
    }
}

}  // namespace
