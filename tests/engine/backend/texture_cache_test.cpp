// Pictures asked for ahead: packed on one page with repeated edges, drawn from it like their own
// files, and let go once a release request finds them no longer drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include "support/test_assets.h"
#include "engine/backend/render/renderer.h"
#include "engine/backend/render/texture_cache.h"
#include "engine/resources/later_files.h"
#include "support/temp_folder.h"

namespace {

using namespace engine;

// The software renderer draws into a surface in memory, so At can read a pixel straight after a
// frame. Members are built top to bottom: sdl needs target, and renderer needs sdl, so their order
// here must stay.
class TextureCacheTest : public ::testing::Test {
protected:
    backend_test::TestAssets assets;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(sdl);

    TextureCacheTest() {
        // Colours are 0xRRGGBBAA: 0xff0000ff is opaque red.
        assets.Picture("red", 4, 4, [](int, int) { return 0xff0000ffu; });
        // Blue with a green top row: its edge is what its page border repeats.
        assets.Picture("blue", 6, 3, [](int, int y) { return y == 0 ? 0x00ff00ffu : 0x0000ffffu; });
        assets.Picture("other", 2, 2, [](int, int) { return 0xffffffffu; });
    }
    ~TextureCacheTest() override {
        // Freed in the reverse order of creation. The renderer was made on sdl, and sdl draws into
        // target, so neither may go while its user is still alive.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
    std::string File(const char* name) const { return (assets.root() / "Sprites" / (std::string(name) + ".png")).string(); }
    SDL_Color At(int x, int y) const {
        // RGBA32 means the bytes lie as r, g, b, a in memory on any byte order. Rows are stepped
        // by pitch, in bytes. Nothing checks the range: x must be 0 to 199 and y 0 to 99.
        const Uint8* p = static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // One drawn frame showing the pictures named, each stretched over its own half.
    void Frame(std::initializer_list<const char*> shown) {
        renderer->BeginFrame({0, 0, 200, 100}, Color::black(), Color::black());
        float x = 0;
        for (const char* name : shown) {
            // The source rectangle below is given in the picture's own pixels, not in texels of
            // whatever texture holds it. The same call therefore serves a packed picture and one
            // kept at a lower detail.
            const auto& e = renderer->pictures().Get(File(name));
            DrawMesh mesh;
            mesh.picture = File(name);
            mesh.quads.push_back({{{x, 100}, {x, 0}, {x + 100, 0}, {x + 100, 100}},
                                  {0, 0, float(e.width), float(e.height)}, Color::white()});
            renderer->Draw(mesh);
            x += 100;
        }
        renderer->EndFrame();
    }
};

TEST(PackPage, PlacesPicturesApartWithTheirEdgesRepeatedAround) {
    auto solid = [](int w, int h, Uint32 rgba) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        // Writes w * h pixels in one run, which relies on a 32-bit surface having rows without
        // padding; the pixel reader below goes by the pitch instead.
        for (int i = 0; i < w * h; ++i) static_cast<Uint32*>(s->pixels)[i] = rgba;
        return s;
    };
    std::vector<SurfacePtr> pictures;
    pictures.push_back(solid(10, 6, 0xff0000ffu));
    pictures.push_back(nullptr);  // could not be decoded
    pictures.push_back(solid(8, 8, 0xff00ff00u));
    pictures.push_back(solid(100, 4, 0xffffffffu));  // wider than the page
    // Names, surfaces and places match by index, so each picture gets an entry even when it is not
    // on the page. The width tells why: 0 for one that could not be decoded, -1 for one that
    // cannot fit the limit, here 100 pixels against 32.
    DecodedPage page = PackPage({"a", "b", "c", "d"}, std::move(pictures), 32);
    ASSERT_TRUE(page.pixels);
    EXPECT_LE(page.pixels->w, 32);
    EXPECT_EQ(page.places[1].w, 0);
    EXPECT_EQ(page.places[3].w, -1) << "left off: drawn from its own texture";
    const SDL_Rect a = page.places[0], c = page.places[2];
    ASSERT_EQ(a.w, 10);
    ASSERT_EQ(c.w, 8);
    EXPECT_FALSE(SDL_HasIntersection(&a, &c));
    auto pixel = [&](int x, int y) { return static_cast<const Uint32*>(page.pixels->pixels)[y * page.pixels->pitch / 4 + x]; };
    for (const SDL_Rect& r : {a, c}) {
        // Each picture is one solid colour, so this pixel stands for all of its edges. Had a
        // neighbour's border run over this one, the checks below would meet the other colour.
        const Uint32 inside = pixel(r.x, r.y);
        // Two pixels of border on every side hold the picture's own edge.
        EXPECT_EQ(pixel(r.x - 2, r.y - 2), inside);
        // The last column of a picture is r.x + r.w - 1, so + 1 is the second and outermost pixel
        // of its border: for a width of 8, columns 8 and 9 are border.
        EXPECT_EQ(pixel(r.x + r.w + 1, r.y + r.h + 1), inside);
        EXPECT_EQ(pixel(r.x - 1, r.y + r.h / 2), inside);
    }
}

TEST_F(TextureCacheTest, PicturesAskedForTogetherShareOneTextureAndDrawAsTheirOwn) {
    renderer->pictures().Preload({File("red"), File("blue")});
    const auto& red = renderer->pictures().Get(File("red"));
    const auto& blue = renderer->pictures().Get(File("blue"));
    ASSERT_TRUE(red.texture);
    // One call to Preload gave one page: the two entries differ in where they lie on it, not in
    // the texture.
    EXPECT_EQ(red.texture, blue.texture);
    EXPECT_EQ(blue.width, 6);
    EXPECT_EQ(blue.height, 3);
    EXPECT_EQ(renderer->pictures().textures(), 1u);
    Frame({"red", "blue"});
    EXPECT_EQ(At(50, 50).r, 255);
    // Blue fills x 100 to 200, and its 3 rows stretch over 100 pixels, about 33 each. So y = 80
    // falls in the last row, which is blue, and y = 5 in the first, which is green.
    EXPECT_EQ(At(150, 80).b, 255);
    EXPECT_EQ(At(150, 80).r, 0) << "no red from the neighbour on the page";
    EXPECT_EQ(At(150, 5).g, 255);  // the top row, upright
}

TEST_F(TextureCacheTest, AtALowerDetailAPictureKeepsItsSizeOnASmallerTexture) {
    // Set before Preload, so that the page is made at the lower detail from the start.
    renderer->pictures().SetDetail(0.5f);
    renderer->pictures().Preload({File("red"), File("blue")});
    const auto& blue = renderer->pictures().Get(File("blue"));
    ASSERT_TRUE(blue.texture);
    EXPECT_EQ(blue.width, 6) << "the picture's own size, for layout and nine-slicing";
    EXPECT_EQ(blue.height, 3);
    // 6 pixels of width become 3 texels, exactly half. The height of 3 would halve to 1.5, which
    // is no whole number of texels, so the vertical factor need not be exactly 0.5.
    EXPECT_FLOAT_EQ(blue.scaleX, 0.5f);
    int w = 0, h = 0;
    SDL_QueryTexture(blue.texture, nullptr, nullptr, &w, &h);
    // The bound is a full-size page with both side by side: widths 6 and 4 with 4 of border each
    // make 18, the taller height 4 with its border makes 8, so 144 texels.
    EXPECT_LT(w * h, (6 + 4 + 4 + 4) * (4 + 4)) << "both pictures at half size, with their borders";
    Frame({"red", "blue"});
    EXPECT_EQ(At(50, 50).r, 255);
    EXPECT_EQ(At(150, 80).b, 255);
    EXPECT_EQ(At(150, 80).r, 0);
}

TEST_F(TextureCacheTest, AReleaseRequestLetsGoOfWhatTheNextFramesDoNotDraw) {
    renderer->pictures().Preload({File("red"), File("blue")});
    // A second call of its own: red and blue leave together further down, while this picture
    // stays.
    renderer->pictures().Preload({File("other")});
    Frame({"red", "blue"});
    // The request frees nothing by itself. Red and blue were drawn in the frame before it, survive
    // the first frame without them and go with the second.
    renderer->pictures().ReleaseUnused();
    Frame({"other"});  // e.g. a new stage that shows only this
    EXPECT_TRUE(renderer->pictures().Holds(File("red"))) << "drawn one frame ago";
    Frame({"other"});
    EXPECT_FALSE(renderer->pictures().Holds(File("red")));
    EXPECT_FALSE(renderer->pictures().Holds(File("blue")));
    EXPECT_TRUE(renderer->pictures().Holds(File("other")));
    // No new Preload is needed, as Get inside Frame brings the picture back.
    Frame({"red"});  // shown again: read again
    EXPECT_EQ(At(50, 50).r, 255);
}

TEST_F(TextureCacheTest, AReleaseSaysWhileOneMoreFrameWouldLetAPictureGo) {
    renderer->pictures().Preload({File("red")});
    renderer->pictures().Preload({File("other")});
    Frame({"red", "other"});
    renderer->pictures().ReleaseUnused();
    EXPECT_FALSE(renderer->pictures().ReleaseWaiting()) << "everything is still drawn";
    Frame({"other"});  // a dialog closed: its picture is no longer drawn
    // The request stays open although nothing could go when it was made. Red has now missed one
    // frame, and a window that stopped drawing here would keep it in memory, so the cache has to
    // say that one more frame is worth drawing.
    EXPECT_TRUE(renderer->pictures().ReleaseWaiting());
    Frame({"other"});
    EXPECT_FALSE(renderer->pictures().Holds(File("red")));
    EXPECT_FALSE(renderer->pictures().ReleaseWaiting()) << "nothing more to let go: a window may rest";
}

TEST_F(TextureCacheTest, APictureAskedForAheadWaitsForItsFirstFrameThroughARelease) {
    renderer->pictures().Preload({File("blue")});
    Frame({"red"});
    renderer->pictures().UploadAll();
    renderer->pictures().ReleaseUnused();
    // Five frames are more than the two that let a drawn picture go in the tests above, so blue
    // stays because it has never been drawn, not because the release had too little time.
    for (int i = 0; i < 5; ++i) Frame({"red"});
    EXPECT_TRUE(renderer->pictures().Holds(File("blue"))) << "not drawn yet, so not unused";
}

// A picture the browser has not fetched yet is drawn as nothing (not as a broken picture), asked
// for first, and drawn once it is here; the frame after its arrival is a new picture, so a window
// at rest draws it.
TEST_F(TextureCacheTest, APictureOnItsWayIsDrawnAsNothingUntilItArrives) {
    testing_support::TempFolder index{"late-index"};
    testing_support::WriteFile(index / "index.json",
                               R"({"parts": [{"name": "p", "files": [{"path": "Sprites/late.png", "width": 4, "height": 4}]}]})");
    // The index names the file and its size while the file itself does not exist yet; it is
    // written only further down.
    ASSERT_TRUE(LaterFiles::ReadIndex(index / "index.json"));
    std::vector<std::string> asked;
    // The callback holds asked by reference, and the host is shared beyond this test, so it is
    // taken away again at the end before asked goes out of scope.
    LaterFiles::SetHost({[&](const std::string& part) { asked.push_back(part); }, {}});
    auto fingerprint = [&] {
        renderer->SetFingerprintOnly(true);
        Frame({"late"});
        // Switched off again at once, or the later calls to Frame would leave the target without a
        // new picture.
        renderer->SetFingerprintOnly(false);
        return renderer->fingerprint();
    };

    Frame({"late"});
    EXPECT_EQ(At(50, 50).a, 255);
    EXPECT_EQ(At(50, 50).r, 0) << "nothing drawn";
    // The request names the part that holds the file, not the file, and is made once for the whole
    // frame.
    EXPECT_EQ(asked, std::vector<std::string>{"p"});
    const auto before = fingerprint();

    assets.Picture("late", 4, 4, [](int, int) { return 0xff0000ffu; });
    // The file is on disk before its arrival is announced, so the next frame that looks for it can
    // read it.
    LaterFiles::Arrived("p");
    EXPECT_NE(fingerprint(), before);
    Frame({"late"});
    EXPECT_EQ(At(50, 50).r, 255) << "drawn once here";
    LaterFiles::SetHost({});
    LaterFiles::Clear();
}

}  // namespace
