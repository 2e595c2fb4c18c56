// The Play screen as a window draws it: pictures asked for ahead share pages, and a batching
// renderer makes one draw call per run of one texture (counted from the draw lists, so the same
// on every machine); opaque pictures drawn unblended leave every pixel as blending would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>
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
#include "game/ui/dialog_manager.h"
#include "game/stages/play_stage_templates.h"
#include "game/ui/dialog_free_gift.h"
#include "game/ui/dialog_levels.h"
#include "game/ui/dialog_pause.h"
#include "game/ui/dialog_themes.h"
#include "game/ui/lose.h"
#include "game/ui/ui_play.h"
#include "game/ui/win.h"

namespace tessaro::testing {
namespace {

// A quarter of the design canvas: the software filler's triangles stay small enough.
constexpr int WIDTH = 270, HEIGHT = 480;

class WindowDraws : public ::testing::Test {
protected:
    // The window's renderer: pages at the detail of this screen, batched.
    WindowDraws() : WindowDraws(float(WIDTH) / 1080.0f, engine::Renderer::Batching::Always) {}
    WindowDraws(float detail, engine::Renderer::Batching batching) : detail_(detail), batching_(batching) {}

    void SetUp() override {
        engine::Log::SetDebugEnabled(false);
        Preference::ResetForTests();
        ScreenManager::IsLoadScreen = false;
        ASSERT_TRUE(sdl.ok()) << sdl.error();
        ASSERT_NE(sdlRenderer, nullptr) << SDL_GetError();
        renderer = std::make_unique<engine::Renderer>(sdlRenderer, batching_);
        engine::TextureCache& pictures = renderer->pictures();
        pictures.SetDetail(detail_);
        engine::PictureRequests::SetHandler({[&pictures](std::vector<std::string> files) { pictures.Preload(std::move(files)); },
                                             [&pictures] { pictures.ReleaseUnused(); }});
        RegisterGameStages(eng, setup);
        eng.stages().LoadNow("Load");
        for (int frame = 0; frame < 90; ++frame) DrawnFrame();  // the loading overlay, then the Play stage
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

    float detail_;
    engine::Renderer::Batching batching_;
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

TEST_F(WindowDraws, ADialogsArtGoesWhenItClosesAndTheScreensPageStays) {
    auto file = [](const char* path) { return engine::Resources::FindPicture(path)->string(); };
    const std::string ribbon = file("Sprites/UI/RibbonBlue"), tray = file("Sprites/UI/Tray");
    DialogPause* pause = GameController::DialogManager->DialogPause();
    ASSERT_NE(pause, nullptr);
    // Past the release the stage change asked for.
    for (std::uint64_t frame = 0; frame <= engine::TextureCache::kReleaseWindow; ++frame) DrawnFrame();
    pause->Show();
    for (int frame = 0; frame < 30; ++frame) DrawnFrame();
    EXPECT_TRUE(renderer->pictures().Holds(ribbon));
    pause->Hide();
    for (std::uint64_t frame = 0; frame <= engine::TextureCache::kReleaseWindow; ++frame) DrawnFrame();
    EXPECT_FALSE(renderer->pictures().Holds(ribbon));
    EXPECT_TRUE(renderer->pictures().Holds(tray));
}

}  // namespace
}  // namespace tessaro::testing

namespace tessaro::testing {
namespace {

// A phone's screen, 1080 pixels wide: every picture at its full detail (drawn here on a small
// screen by copying, the pages as the phone holds them).
class PhoneTextures : public WindowDraws {
protected:
    PhoneTextures() : WindowDraws(1.0f, engine::Renderer::Batching::AsRendererDrawsBest) {}
    std::size_t Resident() const { return renderer->pictures().bytes() + renderer->texts().bytes(); }
    // Frames enough for a dialog to open and for anything let go to go.
    std::size_t ResidentAfter(std::uint64_t frames = engine::TextureCache::kReleaseWindow + 1) {
        for (std::uint64_t f = 0; f < frames; ++f) DrawnFrame();
        return Resident();
    }
};

// The budget of a phone at full detail: the board (the Play stage's page, the theme's page, its
// background, the texts) and any dialog or result panel over it. A screen holds the pages of the
// current stage and theme only; what a dialog shows goes when it closes.
constexpr double BOARD_BUDGET_MB = 28, SCREEN_BUDGET_MB = 36;

TEST_F(PhoneTextures, EveryScreenStaysUnderTheBudget) {
    auto mb = [](std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); };
    const double board = mb(ResidentAfter());
    EXPECT_LE(board, BOARD_BUDGET_MB);
    EXPECT_FALSE(renderer->pictures().Holds(engine::Resources::FindPicture("Sprites/UI/LoadingBackground")->string()))
        << "the Load stage's art outlives it";
    auto* dialogs = GameController::DialogManager;
    UiPlay* ui = play()->UiPlay.get();
    ASSERT_NE(ui, nullptr);
    struct Screen {
        const char* name;
        std::function<void()> open, close;
    };
    const Screen screens[] = {
        {"pause", [&] { dialogs->DialogPause()->Show(); }, [&] { dialogs->DialogPause()->Hide(); }},
        {"levels", [&] { dialogs->DialogLevels()->Show(); }, [&] { dialogs->DialogLevels()->Hide(); }},
        {"themes", [&] { dialogs->DialogThemes()->Show(); }, [&] { dialogs->DialogThemes()->Hide(); }},
        {"free gift", [&] { dialogs->DialogFreeGift()->Show(); }, [&] { dialogs->DialogFreeGift()->Hide(); }},
        {"win",
         [&] {
             ui->Win->Show();
             engine::Resources::Instantiate(play_templates::WIN_EFFECT, play()->object());
         },
         [&] { ui->Win->Hide(); }},
        {"lose", [&] { ui->Lose->Show(false); }, [&] { ui->Lose->Hide(); }},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.open();
        const double shownMb = mb(ResidentAfter(30));
        EXPECT_LE(shownMb, SCREEN_BUDGET_MB);
        screen.close();
        EXPECT_NEAR(mb(ResidentAfter()), board, 0.5) << "what it showed stays after it closed";
    }
}

}  // namespace
}  // namespace tessaro::testing
