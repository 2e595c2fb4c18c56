// Many games of the real Play stage on the virtual clock, played at random: taps on any board
// tile (covered ones must be refused), taps while tiles still fly in or slide in the tray, undos
// during flights, Help and Refresh, replays in mid-game, revives and next levels. After every
// action the board's invariants must hold, and every accepted tap must be one the board model
// accepts and do to the tray what the model does (so the simulator's rules are the game's
// rules); at rest the free tiles must be the model's free tiles.
//
// TESSARO_SOAK_GAMES sets the number of games (default 200, 60 in the sanitizer build; the long
// run plays 10000); TESSARO_SOAK_SEED repeats the run that a failure names.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/stage/stages.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/events.h"
#include "game/board/game_layer.h"
#include "game/board/play_controller.h"
#include "game/board/tile_item.h"
#include "game/core/game_controller.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/levels/level_controller.h"
#include "game/board/model/board_model.h"
#include "game/sim/strong_player.h"
#include "game/stages/game_stages.h"
#include "game/ui/lose.h"
#include "game/ui/ui_play.h"
#include "game/ui/win.h"

namespace tessaro::proof {
namespace {

int GameCount() {
    if (const char* v = std::getenv("TESSARO_SOAK_GAMES"); v && std::atoi(v) > 0) return std::atoi(v);
#if defined(__SANITIZE_ADDRESS__)
    return 60;
#else
    return 200;
#endif
}

using Status = PlayController::GameStatus;

// The real game: the program's stages, in this process, on the virtual clock.
class LiveGame {
public:
    LiveGame() {
        engine::Log::SetDebugEnabled(false);
        Preference::ResetForTests();
        ScreenManager::IsLoadScreen = false;
        RegisterGameStages(eng, setup);
        eng.stages().LoadNow("Load");
        eng.Advance(1.5);
    }
    ~LiveGame() { Preference::ResetForTests(); }

    PlayController* play() const {
        return GameController::ScreenManager ? GameController::ScreenManager->PlayController.get() : nullptr;
    }
    DataGame& data() const { return Preference::Instance().DataGame; }

    engine::Engine eng;
    GameSetup setup;
};

std::vector<TileItem*> BoardTiles(const PlayController& play) { return play.GetAllFreePickTile(); }

std::vector<int> TrayPictures(const PlayController& play) {
    std::vector<int> out;
    for (const auto& t : play.ListPickTiles) out.push_back(t ? t->IconId : -1);
    return out;
}

// The board model of the real state: board tiles (in layer order) at their resting places,
// then the tray in slot order.
struct ModelOfGame {
    BoardModel model;
    std::vector<TileItem*> tiles;  // model index -> tile
};

ModelOfGame Model(const PlayController& play) {
    ModelOfGame m;
    std::vector<ModelTile> tiles;
    for (TileItem* t : BoardTiles(play)) {
        m.tiles.push_back(t);
        tiles.push_back({t->LayerId, t->OrigilPosition.x * 100, t->OrigilPosition.y * 100, t->IconId});
    }
    std::vector<int> tray, pickOrder;
    for (const auto& t : play.ListPickTiles) {
        tray.push_back(int(tiles.size()));
        m.tiles.push_back(t.get());
        tiles.push_back({t->LayerId, t->OrigilPosition.x * 100, t->OrigilPosition.y * 100, t->IconId});
    }
    for (const auto& t : play.ListPickTilesO)
        pickOrder.push_back(int(std::find(m.tiles.begin(), m.tiles.end(), t.get()) - m.tiles.begin()));
    m.model = BoardModel::InPlay(std::move(tiles), tray, pickOrder);
    return m;
}

std::vector<int> ModelTray(const ModelOfGame& m) {
    std::vector<int> out;
    for (int i : m.model.tray()) out.push_back(m.model.tile(i).picture);
    return out;
}

std::string Show(const std::vector<int>& v) {
    std::ostringstream s;
    for (int x : v) s << x << ' ';
    return s.str();
}

// What must hold after any action.
void CheckInvariants(const PlayController& play, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_LE(play.ListPickTiles.size(), 7u) << "the tray holds more than seven tiles";
    if (play.MGameStatus == Status::PLAYING) {
        ASSERT_LT(play.ListPickTiles.size(), 7u) << "seven tiles and still playing";
    }
    ASSERT_EQ(play.ListPickTiles.size(), play.ListPickTilesO.size());
    std::set<const TileItem*> slots, picks;
    for (const auto& t : play.ListPickTiles) {
        ASSERT_TRUE(t) << "a destroyed tile in the tray";
        ASSERT_TRUE(t->Picked) << "a tray tile that is not picked";
        ASSERT_EQ(t->object()->parent(), play.PickedBoard.get()) << "a tray tile outside the tray";
        slots.insert(t.get());
    }
    for (const auto& t : play.ListPickTilesO) picks.insert(t.get());
    ASSERT_EQ(slots, picks) << "the tray's slot list and pick list hold different tiles";
    // Equal pictures stand together, and no triple is left standing.
    const auto tray = TrayPictures(play);
    std::set<int> seen;
    for (std::size_t i = 0; i < tray.size(); ++i) {
        if (i > 0 && tray[i] != tray[i - 1]) {
            ASSERT_FALSE(seen.count(tray[i])) << "tray not grouped: " << Show(tray);
        }
        seen.insert(tray[i]);
        if (i >= 2) {
            ASSERT_FALSE(tray[i] == tray[i - 1] && tray[i] == tray[i - 2]) << "a triple left: " << Show(tray);
        }
    }
    std::map<int, int> pictures;
    for (const auto& layer : play.GameLayers) {
        ASSERT_TRUE(layer);
        for (const auto& t : layer->ListTile) {
            ASSERT_TRUE(t) << "a destroyed tile on the board";
            ++pictures[t->IconId];
            if (t->Picked) {
                ASSERT_TRUE(slots.count(t.get())) << "a picked tile that is not in the tray";
            } else {
                ASSERT_FALSE(slots.count(t.get())) << "a tile both on the board and in the tray";
                ASSERT_EQ(t->object()->parent(), layer->object()) << "a board tile outside its layer";
            }
        }
    }
    for (const auto& [picture, count] : pictures)
        ASSERT_EQ(count % 3, 0) << "picture " << picture << " is left " << count << " times";
    // The controller shows its own model: the same tray, the same tiles in it.
    const BoardModel& model = play.board();
    ASSERT_EQ(model.tray().size(), play.ListPickTiles.size());
    for (std::size_t k = 0; k < play.ListPickTiles.size(); ++k)
        ASSERT_EQ(model.tray()[k], play.ListPickTiles[k]->boardIndex()) << "the tray is not the model's";
    for (const auto& layer : play.GameLayers)
        for (const auto& t : layer->ListTile) {
            ASSERT_EQ(model.place(t->boardIndex()), t->Picked ? BoardModel::Place::TRAY : BoardModel::Place::BOARD);
            ASSERT_EQ(model.tile(t->boardIndex()).picture, t->IconId) << "the model holds another picture";
        }
}

// At rest (nothing moving), the buttons that take taps are the model's free tiles.
void CheckFreeTilesAtRest(const PlayController& play, bool tutorial) {
    if (tutorial) return;  // the tutorial frees only the tiles the hand points at
    ModelOfGame m = Model(play);
    for (int i = 0; i < int(m.tiles.size()); ++i) {
        if (!m.model.OnBoard(i)) continue;
        const TileItem* t = m.tiles[std::size_t(i)];
        ASSERT_EQ(t->Button->interactable(), m.model.Free(i))
            << "layer " << t->LayerId << " tile " << t->Id << ": the board and the model disagree on whether it is free";
    }
}

// At rest, every tray tile sits at its slot at full size (no older slide moved it on, no stopped
// effect left it shrunk).
void CheckTrayAtRest(const PlayController& play) {
    for (std::size_t i = 0; i < play.ListPickTiles.size(); ++i) {
        const TileItem* t = play.ListPickTiles[i].get();
        ASSERT_NE(t, nullptr);
        const engine::Vector3 at = t->object()->localPosition(), slot = PlayController::TraySlot(int(i));
        ASSERT_NEAR(at.x, slot.x, 0.01) << "tray slot " << i << " holds a tile that rests elsewhere";
        ASSERT_NEAR(at.y, slot.y, 0.01) << "tray slot " << i;
        ASSERT_NEAR(t->object()->localScale().x, 1, 1e-4) << "tray slot " << i << " holds a shrunk tile";
        ASSERT_NEAR(t->object()->localScale().y, 1, 1e-4) << "tray slot " << i << " holds a shrunk tile";
    }
}

void Click(engine::Button* button) {
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

struct SoakStats {
    int games = 0, taps = 0, refused = 0, undos = 0, helps = 0, refreshes = 0, replays = 0, revives = 0, wins = 0,
        losses = 0, lockstep = 0, restChecks = 0;
};

// The simulator builds its boards with sim::DealLevel / BoardModel::FromLevel from the level
// files; the game builds them with the play controller. Same tiles, same places, same free tiles.
TEST(Soak, SimulatorBoardsAreTheGamesBoards) {
    LiveGame game;
    PlayController* play = game.play();
    ASSERT_NE(play, nullptr);
    game.data().TutDone = true;
    for (int level : {0, 1, 9, 57, 133, 280, 299}) {
        game.data().CurrentLevel = level;
        play->StartGame();
        game.eng.Advance(1.0);
        auto tiles = BoardTiles(*play);
        LevelInfo info = play->LevelController->LoadLevel(level);
        play->LevelController->RandomListTile(info);  // the same trimming to triples
        std::vector<std::int32_t> pictures;
        for (TileItem* t : tiles) pictures.push_back(t->IconId);
        BoardModel model = BoardModel::FromLevel(info, pictures);
        ASSERT_EQ(model.size(), int(tiles.size())) << "level " << level + 1;
        for (int i = 0; i < model.size(); ++i) {
            const TileItem* t = tiles[std::size_t(i)];
            const auto p = t->object()->localPosition() + t->object()->parent()->localPosition();
            ASSERT_EQ(model.tile(i).layer, t->LayerId) << "level " << level + 1 << " tile " << i;
            ASSERT_NEAR(model.tile(i).x, p.x, 1e-3) << "level " << level + 1 << " tile " << i;
            ASSERT_NEAR(model.tile(i).y, p.y, 1e-3) << "level " << level + 1 << " tile " << i;
            ASSERT_EQ(model.Free(i), t->Button->interactable()) << "level " << level + 1 << " tile " << i;
        }
    }
}

// The first tile of a layer checks the free tiles as it lands; taking it while the board flies
// in (a quick tap, or Help) stops that check, and the free tiles must settle all the same.
TEST(Soak, FreeTilesSettleWhenTheFirstTilesAreTakenInFlight) {
    LiveGame game;
    PlayController* play = game.play();
    ASSERT_NE(play, nullptr);
    game.data().TutDone = true;
    for (int level : {18, 40, 120}) {
        game.data().CurrentLevel = level;
        play->StartGame();
        game.eng.RunFrames(2);
        ASSERT_GE(play->GameLayers.size(), 2u);
        // Help takes the last board tile and the first two of its picture in board order, covered
        // or not: given that picture, the first tiles of the layers go two at a time (each Help
        // clears its triple and leaves the tray empty for the next).
        for (int help = 0; help < 20; ++help) {
            const std::vector<TileItem*> board = BoardTiles(*play);
            std::vector<TileItem*> firsts;
            for (auto& layer : play->GameLayers)
                if (!layer->ListTile.empty() && layer->ListTile.front()->Id == 0 && !layer->ListTile.front()->Picked &&
                    layer->ListTile.front().get() != board.back() && firsts.size() < 2)
                    firsts.push_back(layer->ListTile.front().get());
            if (firsts.empty() && board.back()->Id != 0) break;
            const int target = board.back()->IconId;
            const auto until = firsts.empty() ? board.begin() : std::find(board.begin(), board.end(), firsts.back());
            for (auto it = board.begin(); it != until; ++it)
                if (*it != firsts.front() && (*it)->IconId == target) (*it)->SetIdIcon(target == 0 ? 1 : 0);
            for (TileItem* t : firsts) t->SetIdIcon(target);
            ++game.data().NumHelp;
            play->Help();
            for (TileItem* t : firsts) ASSERT_TRUE(t->Picked) << "level " << level + 1 << ": Help took it in flight";
        }
        for (auto& layer : play->GameLayers)
            ASSERT_TRUE(layer->ListTile.empty() || layer->ListTile.front()->Id != 0 || layer->ListTile.front()->Picked)
                << "every first tile is taken";
        game.eng.Advance(1.0);
        ASSERT_EQ(play->MGameStatus, Status::PLAYING);
        ASSERT_NO_FATAL_FAILURE(CheckFreeTilesAtRest(*play, false)) << "level " << level + 1;
    }
}

TEST(Soak, RandomGamesKeepTheBoardsInvariants) {
    LiveGame game;
    PlayController* play = game.play();
    ASSERT_NE(play, nullptr) << "the Play stage did not load";
    UiPlay* ui = play->UiPlay.get();
    ASSERT_NE(ui, nullptr);

    std::mt19937_64 rng(std::random_device{}());
    // TESSARO_SOAK_SEED repeats a run.
    const char* seedText = std::getenv("TESSARO_SOAK_SEED");
    const std::uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : rng();
    SCOPED_TRACE("seed " + std::to_string(seed));
    rng.seed(seed);
    engine::Random::Seed(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pick = [&](std::size_t n) { return std::size_t(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng)); };
    const double waits[] = {0, 1.0 / 60, 0.05, 0.1, 0.2, 0.3, 0.6};

    SoakStats stats;
    const bool debug = std::getenv("SOAK_DEBUG") != nullptr;
    const int games = GameCount();
    bool strongGame = false;
    auto startGame = [&](int lvl) {
        DataGame& d = game.data();
        d.CurrentLevel = lvl;
        // A tutorial game now and then; else the normal rules.
        d.TutDone = !(lvl == 0 && chance(0.3));
        play->StartGame();
        // The new tiles take taps from their first frame on, as on screen.
        game.eng.RunFrames(1);
        ++stats.games;
        strongGame = chance(0.5);
    };
    startGame(0);
    for (int action = 0; stats.games <= games; ++action) {
        ASSERT_LT(action, games * 3000) << "games do not end";
        DataGame& d = game.data();
        d.NumUndo = std::max(d.NumUndo, 1);
        d.NumHelp = std::max(d.NumHelp, 1);
        d.NumRefresh = std::max(d.NumRefresh, 1);
        const std::string where = "game " + std::to_string(stats.games) + " (level " + std::to_string(d.CurrentLevel + 1) +
                                  ") action " + std::to_string(action);

        if (play->MGameStatus == Status::GAMEOVER) {
            // Let the panels open, then go on as a player would.
            game.eng.Advance(0.7);
            if (ui->Win && ui->Win->object()->activeSelf()) {
                ++stats.wins;
                // Next, to a level further on now and then.
                if (chance(0.5)) d.CurrentLevel = int(pick(320));
                Click(ui->Win->ButtonNext.get());
                game.eng.RunFrames(1);
                ++stats.games;
                strongGame = chance(0.5);
            } else if (ui->Lose && ui->Lose->object()->activeSelf()) {
                ++stats.losses;
                if (play->NumRevive < 2 && chance(0.6)) {
                    ui->Lose->OnReward();  // the rewarded video paid out
                    ++stats.revives;
                } else {
                    Click(ui->Lose->ButtonReplay.get());
                    game.eng.RunFrames(1);
                    ++stats.games;
                }
            } else {
                ASSERT_TRUE(ui->Win->object()->activeSelf() || ui->Lose->object()->activeSelf())
                    << where << ": the game is over but shows no panel";
            }
            ASSERT_NO_FATAL_FAILURE(CheckInvariants(*play, where + " after the panel"));
            continue;
        }

        const double roll = std::uniform_real_distribution<double>(0, 1)(rng);
        // As on screen: the boosters are hidden in a game that began with the tutorial.
        const bool boosters = ui->ButtonRedo->object()->activeInHierarchy();
        if (roll < 0.80) {
            auto board = BoardTiles(*play);
            if (board.empty()) {
                game.eng.Advance(0.1);
                continue;
            }
            std::vector<TileItem*> free;
            for (TileItem* t : board)
                if (t->Button->IsInteractable()) free.push_back(t);
            TileItem* tile = (!free.empty() && chance(0.85)) ? free[pick(free.size())] : board[pick(board.size())];
            if (!free.empty() && chance(0.6)) {
                // A player's tap: the free tile whose picture the tray holds most of.
                std::map<int, int> inTray;
                for (const auto& t : play->ListPickTiles) ++inTray[t->IconId];
                tile = *std::max_element(free.begin(), free.end(),
                                         [&](TileItem* a, TileItem* b) { return inTray[a->IconId] < inTray[b->IconId]; });
            }
            ModelOfGame before = Model(*play);
            if (strongGame && chance(0.9)) {
                // Most taps of some games are the strong player's, so that games are won too.
                BoardModel look = before.model;
                const int choice = sim::StrongPlayer().ChooseTile(look);
                if (choice >= 0 && before.tiles[std::size_t(choice)]->Button->IsInteractable())
                    tile = before.tiles[std::size_t(choice)];
            }
            const bool takes = tile->Button->IsInteractable();
            // Read before the tap: the tutorial's last tile ends the tutorial.
            const auto reach = d.TutDone ? BoardModel::Reach::FREE : BoardModel::Reach::TUTORIAL;
            int index = int(std::find(before.tiles.begin(), before.tiles.end(), tile) - before.tiles.begin());
            Click(tile->Button.get());
            ++stats.taps;
            if (!takes) {
                ++stats.refused;
                ASSERT_FALSE(tile->Picked) << where << ": a covered tile was taken";
            } else {
                // The same tap in the model is allowed and gives the same tray and outcome.
                ASSERT_TRUE(before.model.Pick(index, reach).taken()) << where << ": a tap the rules refuse was taken";
                ++stats.lockstep;
                ASSERT_EQ(TrayPictures(*play), ModelTray(before)) << where << ": the tray differs from the model's";
                const auto expected = before.model.status() == BoardModel::Status::PLAYING ? Status::PLAYING
                                                                                                : Status::GAMEOVER;
                ASSERT_EQ(play->MGameStatus, expected) << where << ": the outcome differs from the model's";
            }
        } else if (roll < 0.88 && boosters) {
            ModelOfGame before = Model(*play);
            Click(ui->ButtonRedo.get());
            ++stats.undos;
            if (before.model.UndoPick() >= 0) {
                ASSERT_EQ(TrayPictures(*play), ModelTray(before)) << where << ": undo left another tray";
            }
        } else if (roll < 0.92 && boosters) {
            ModelOfGame before = Model(*play);
            Click(ui->ButtonHelp.get());
            ++stats.helps;
            before.model.Help();
            ASSERT_EQ(TrayPictures(*play), ModelTray(before)) << where << ": help left another tray";
        } else if (roll < 0.95 && boosters) {
            Click(ui->ButtonRefresh.get());
            ++stats.refreshes;
        } else if (roll < 0.96) {
            startGame(d.CurrentLevel);
            ++stats.replays;
        }
        ASSERT_NO_FATAL_FAILURE(CheckInvariants(*play, where));

        const double wait = waits[pick(std::size(waits))];
        if (debug) std::printf("%s: roll %.3f tray %s status %d, then wait %.3f\n", where.c_str(), roll, Show(TrayPictures(*play)).c_str(), int(play->MGameStatus), wait);
        game.eng.Advance(wait);
        if (wait >= 0.6 && play->MGameStatus == Status::PLAYING) {
            ++stats.restChecks;
            ASSERT_NO_FATAL_FAILURE(CheckFreeTilesAtRest(*play, !game.data().TutDone)) << where;
            ASSERT_NO_FATAL_FAILURE(CheckTrayAtRest(*play)) << where;
        }
        ASSERT_NO_FATAL_FAILURE(CheckInvariants(*play, where + " after waiting"));
    }
    std::printf("soak: %d games, %d wins, %d losses, %d revives, %d replays; %d taps (%d refused), %d undos, %d helps, "
                "%d refreshes; %d taps in lockstep with the model, %d checks of the free tiles at rest\n",
                stats.games - 1, stats.wins, stats.losses, stats.revives, stats.replays, stats.taps, stats.refused,
                stats.undos, stats.helps, stats.refreshes, stats.lockstep, stats.restChecks);
}

}  // namespace
}  // namespace tessaro::proof
