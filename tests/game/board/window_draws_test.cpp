// The Play screen as a window draws it: pictures asked for ahead share pages, and a batching
// renderer makes one draw call per run of one texture (counted from the draw lists, so the same
// on every machine); opaque pictures drawn unblended leave every pixel as blending would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/render/renderer.h"
#include "engine/backend/sdl/sdl_libraries.h"
#include "engine/core/log.h"
#include "engine/resources/picture_requests.h"
#include "engine/resources/resources.h"
#include "engine/runtime/engine.h"
#include "engine/stage/stages.h"
#include "game/board/play_controller.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/core/theme_art.h"
#include "game/core/screen_manager.h"
#include "game/stages/game_stages.h"

namespace tessaro::testing {
namespace {

// A quarter of the design canvas: the software filler's triangles stay small enough.
constexpr int WIDTH = 270, HEIGHT = 480;

class WindowDraws : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetDebugEnabled(false);
        Preference::ResetForTests();
        ScreenManager::IsLoadScreen = false;
        ASSERT_TRUE(sdl.ok()) << sdl.error();
        ASSERT_NE(sdlRenderer, nullptr) << SDL_GetError();
        renderer = std::make_unique<engine::Renderer>(sdlRenderer, engine::Renderer::Batching::Always);
        engine::TextureCache& pictures = renderer->pictures();
        pictures.SetDetail(float(WIDTH) / 1080.0f);
        engine::PictureRequests::SetHandler({[&pictures](std::vector<std::string> files) { pictures.Preload(std::move(files)); },
                                             [&pictures] { pictures.ReleaseUnused(); }});
        RegisterGameStages(eng, setup);
        eng.stages().LoadNow("Load");
        backend.Advance(1.5);
        ASSERT_NE(play(), nullptr);
        Data().TutDone = true;
    }
    void TearDown() override {
        engine::PictureRequests::SetHandler({});
        Preference::ResetForTests();
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        SDL_FreeSurface(target);
    }

    // The scene as it stands, drawn by `by`; the draw calls it took.
    std::uint64_t Draw(engine::Renderer& by) {
        by.pictures().UploadAll();
        backend.view().Layout();
        by.BeginFrame({0, 0, WIDTH, HEIGHT}, engine::Color::black(), engine::Color::black());
        backend.view().Draw(by);
        by.EndFrame();
        return by.batchesDrawn();
    }
    // One frame of the game, then drawn as the window draws it.
    std::uint64_t DrawnFrame() {
        backend.RunFrames(1);
        return Draw(*renderer);
    }
    std::vector<std::uint8_t> Pixels() const {
        const auto* p = static_cast<const std::uint8_t*>(target->pixels);
        return {p, p + std::size_t(target->pitch) * std::size_t(target->h)};
    }

    PlayController* play() const {
        return GameController::ScreenManager ? GameController::ScreenManager->PlayController.get() : nullptr;
    }
    static DataGame& Data() { return Preference::Instance().DataGame; }

    engine::SdlLibraries sdl{0};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdlRenderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Engine eng;
    engine::HeadlessBackend backend{eng, engine::HeadlessOptions{WIDTH, HEIGHT, {}}};
    GameSetup setup;
};

TEST_F(WindowDraws, LargeBoardsFlyInWithOneDrawPerPage) {
    struct Case {
        int level;  // 0-based
        std::size_t tiles;
    } cases[] = {{280, 144}, {289, 225}};  // "Level 281", and the largest board
    for (const auto& c : cases) {
        Data().CurrentLevel = c.level;
        play()->StartGame();
        std::vector<std::uint64_t> draws;
        for (int frame = 0; frame < 75; ++frame) draws.push_back(DrawnFrame());  // the entrance and a little rest
        ASSERT_EQ(play()->GetAllFreePickTile().size(), c.tiles) << "level " << c.level + 1;
        EXPECT_GT(*std::min_element(draws.begin(), draws.end()), 0u);
        // Background, the screen's page, the theme's page and the texts: a tile's face, base,
        // picture and dim come from one page, so the board is one draw however many tiles it has.
        EXPECT_LE(*std::max_element(draws.begin(), draws.end()), 12u)
            << "draw calls in the heaviest frame of level " << c.level + 1 << "'s entrance";
    }
}

TEST_F(WindowDraws, OpaquePicturesDrawnUnblendedLeaveTheScreenAsBlendingDoes) {
    Data().CurrentLevel = 1;
    play()->StartGame();
    backend.Advance(1.5);
    // Batched from pages (the window), and copied picture by picture (the screenshots).
    engine::Renderer copying(sdlRenderer);
    copying.pictures().SetDetail(float(WIDTH) / 1080.0f);
    for (engine::Renderer* by : {renderer.get(), &copying}) {
        SCOPED_TRACE(by->batching() ? "batched" : "copied");
        by->SetOpaqueUnblended(false);
        Draw(*by);
        const std::vector<std::uint8_t> blended = Pixels();
        by->SetOpaqueUnblended(true);
        Draw(*by);
        const auto background = engine::Resources::FindPicture(theme_art::Background(Data().CurrentTheme));
        ASSERT_TRUE(background);
        EXPECT_TRUE(by->pictures().Get(background->string()).opaque) << "the background is drawn unblended";
        EXPECT_TRUE(Pixels() == blended);
    }
}

}  // namespace
}  // namespace tessaro::testing
