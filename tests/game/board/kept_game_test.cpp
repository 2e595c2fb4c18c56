// The game in progress kept across a restart of the Play stage: the next stage takes it up at
// rest as it was left (board, tray, pick order, stocks, panels, tutorial), every other way into
// a game starts afresh, a kept game that does not fit is set aside with one warning, and it is
// written with the record's rules. A restart here is the store kept, the record read afresh and
// a new Play stage built from the real layout, on the virtual clock.
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/layout.h"
#include "game/board/kept/kept_game_store.h"
#include "game/board/kept/kept_game_text.h"
#include "game/core/preference.h"
#include "game/levels/level_test_support.h"
#include "game/sim/strong_player.h"
#include "game/stages/play_stage_wiring.h"
#include "game/stages/stage_paths.h"
#include "service_fakes.h"
#include "support/full_disk_store.h"

namespace tessaro::testing {
namespace {

using Status = PlayController::GameStatus;

// What the player sees of a tile.
struct TileView {
    std::string name;
    int picture = 0;
    bool inTray = false, pickable = false, dimmed = false;
    engine::Vector3 at;
    friend bool operator==(const TileView&, const TileView&) = default;
};

struct BoardView {
    std::map<std::string, TileView> tiles;
    std::vector<std::string> tray, picks;
    int undo = 0, help = 0, refresh = 0, complete = 0, total = 0, revives = 0;
    Status status = Status::PLAYING;
    bool winShown = false, loseShown = false, reviveOffered = false, boosters = false, hand = false;
    friend bool operator==(const BoardView&, const BoardView&) = default;
};

class KeptGameTest : public BoardTest {
protected:
    BoardView Look() const {
        BoardView v;
        for (TileItem* t : AllTiles())
            v.tiles[t->object()->name()] = {t->object()->name(), t->IconId, t->Picked, Pickable(t), Dimmed(t),
                                            t->object()->position()};
        for (auto& t : play->ListPickTiles) v.tray.push_back(t->object()->name());
        for (auto& t : play->ListPickTilesO) v.picks.push_back(t->object()->name());
        const DataGame& d = Data();
        v.undo = d.NumUndo;
        v.help = d.NumHelp;
        v.refresh = d.NumRefresh;
        v.complete = play->CompleteTile;
        v.total = play->TotalTile;
        v.revives = play->NumRevive;
        v.status = play->MGameStatus;
        v.winShown = win->object()->activeSelf();
        v.loseShown = lose->object()->activeSelf();
        v.reviveOffered = v.loseShown && lose->ButtonRevive->object()->activeSelf();
        v.boosters = ui->ButtonHelp->object()->activeSelf();
        v.hand = hand->object()->activeSelf();
        return v;
    }

    // The app ends (its quit writes what waits), and starts again on the same store: the record
    // read afresh, a new Play stage built and started.
    void Restart(bool quitFirst = true) {
        if (quitFirst) eng.SendPause(true);
        engine::Destroy(root);
        eng.RunFrames(1);
        Preference::ResetForTests();
        {
            engine::World::ConstructionScope scope(eng.world());
            root = engine::LoadLayout(stage_paths::PLAY);
            ASSERT_NE(root, nullptr);
            play = WirePlayStage(root);
        }
        levels = play->LevelController.get();
        ui = play->UiPlay.get();
        win = ui->Win.get();
        lose = ui->Lose.get();
        hand = play->Hand.get();
        textTut = play->TextTut.get();
        eng.RunFrames(1);
    }

    TileItem* ByIndex(int i) const {
        for (TileItem* t : AllTiles())
            if (t->boardIndex() == i) return t;
        return nullptr;
    }
    // The tile the strong player takes next.
    void TapBest() {
        BoardModel model = play->board();
        const int i = sim::StrongPlayer().ChooseTile(model);
        ASSERT_GE(i, 0);
        Tap(ByIndex(i));
        Advance(0.6);
    }
    void PlayToTheEnd() {
        for (int n = 0; n < 100 && play->MGameStatus == Status::PLAYING; ++n) TapBest();
        Advance(1.0);
    }
    // A free board tile of this picture.
    TileItem* FreeTile(int picture) const {
        for (TileItem* t : BoardTiles())
            if (t->IconId == picture && Pickable(t)) return t;
        return nullptr;
    }
    std::string Stored() const { return engine::PlayerPrefs::GetString(KeptGameStore::KEY); }
    KeptGame StoredGame() const {
        std::string problem;
        auto g = ReadKeptGame(Stored(), problem);
        EXPECT_TRUE(g) << problem;
        return g.value_or(KeptGame{});
    }
    void Start() {
        StartOn(TutorialMap(), 2);
        // Nine each of three pictures, a triple free on top.
        SetPictures({0, 1, 2, 0, 1, 2, 0, 1, 2, 2, 1, 0, 2, 1, 0, 2, 1, 0, 0, 0, 0, 1, 2, 1, 2, 1, 2});
    }
};

TEST_F(KeptGameTest, AGameWithPicksATripleAnUndoAndARefreshComesBackAsItWasLeftAndPlaysOnToAWin) {
    Start();
    // A triple from the top layer, two more picks, one undone, and a reshuffle.
    for (int n = 0; n < 3; ++n) {
        Tap(FreeTile(0));
        Advance(0.6);
    }
    ASSERT_EQ(play->CompleteTile, 3);
    Tap(FreeTile(1));
    Advance(0.6);
    Tap(FreeTile(2));
    Advance(0.6);
    play->Undo();
    Advance(0.6);
    play->RefreshBoard();
    Advance(1.0);
    const BoardView before = Look();
    ASSERT_EQ(before.tray.size(), 1u);
    ASSERT_EQ(before.undo, 4);
    ASSERT_EQ(before.refresh, 4);

    Restart();
    // At rest at once: no tile is on its way in.
    const BoardView after = Look();
    EXPECT_EQ(after.tiles.size(), before.tiles.size());
    for (const auto& [name, tile] : before.tiles) {
        ASSERT_TRUE(after.tiles.count(name)) << name;
        const TileView& back = after.tiles.at(name);
        EXPECT_EQ(back.picture, tile.picture) << name;
        EXPECT_EQ(back.inTray, tile.inTray) << name;
        EXPECT_EQ(back.pickable, tile.pickable) << name;
        EXPECT_EQ(back.dimmed, tile.dimmed) << name;
        EXPECT_TRUE(SamePlace(back.at, tile.at)) << name;
    }
    EXPECT_EQ(after.tray, before.tray);
    EXPECT_EQ(after.picks, before.picks);
    EXPECT_EQ(std::vector({after.undo, after.help, after.refresh}), std::vector({4, 5, 4}));
    EXPECT_EQ(after.complete, 3);
    EXPECT_EQ(after.total, 27);
    EXPECT_FLOAT_EQ(ui->ImageProgress->fillAmount(), 3.0f / 27.0f) << "the bar is filled at rest";
    EXPECT_EQ(after.status, Status::PLAYING);
    EXPECT_FALSE(after.winShown || after.loseShown);
    EXPECT_TRUE(after.boosters);

    // The undo history came back too: the tray's tile goes home.
    const std::string last = after.picks.back();
    play->Undo();
    Advance(0.6);
    EXPECT_TRUE(play->ListPickTiles.empty()) << last;
    PlayToTheEnd();
    EXPECT_TRUE(win->object()->activeSelf());
}

// The model's whole state as the rules see it.
std::string Fingerprint(const PlayController& play) {
    const BoardModel& m = play.board();
    std::string f = std::to_string(int(m.status())) + "|" + std::to_string(play.NumRevive) + "|" +
                    std::to_string(play.CompleteTile) + "|" + std::to_string(int(play.MGameStatus)) + "|";
    for (int i = 0; i < m.size(); ++i)
        f += std::to_string(int(m.place(i))) + "," + std::to_string(m.tile(i).picture) + (m.Free(i) ? "f " : " ");
    for (int i : m.tray()) f.append("t").append(std::to_string(i));
    for (int i : m.pickOrder()) f.append("p").append(std::to_string(i));
    return f;
}

TEST_F(KeptGameTest, RandomGamesComeBackExactlyAfterARestartAtAnyMoment) {
    // Nine pictures, three tiles each: a careless player loses, a careful one mostly wins.
    WriteLevels({TutorialMap(), TutorialMap(), TutorialMap()}, 9);
    int restarts = 0, won = 0, lost = 0, revived = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Data().CurrentLevel = 2;
        Data().TutDone = true;
        if (!play->enabled()) {
            play->SetEnabled(true);
            eng.RunFrames(1);
        } else {
            // As Next and Replay do.
            win->Hide();
            lose->Hide();
            play->StartGame();
        }
        Advance(1.0);
        for (int step = 0; step < 60; ++step) {
            const bool over = play->MGameStatus != Status::PLAYING;
            if (!over) {
                switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
                    case 0: play->Undo(); break;
                    case 1: play->RefreshBoard(); break;
                    case 2: play->Help(); break;
                    default: {
                        std::vector<TileItem*> free;
                        for (TileItem* t : BoardTiles())
                            if (Pickable(t)) free.push_back(t);
                        if (free.empty()) break;
                        TileItem* pick = free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(rng)];
                        // Even seeds play carefully: the picture the tray holds most of.
                        auto inTray = [&](const TileItem* t) {
                            const auto tray = TrayPictures();
                            return std::count(tray.begin(), tray.end(), t->IconId);
                        };
                        if (seed % 2 == 0)
                            for (TileItem* t : free)
                                if (inTray(t) > inTray(pick)) pick = t;
                        Tap(pick);
                    }
                }
                Advance(0.6);
            }
            if (over || std::uniform_int_distribution<int>(0, 4)(rng) == 0) {
                const std::string before = Fingerprint(*play);
                const BoardView seen = Look();
                Restart();
                ++restarts;
                ASSERT_EQ(Fingerprint(*play), before) << "step " << step;
                EXPECT_EQ(Look().tray, seen.tray) << "step " << step;
                EXPECT_EQ(win->object()->activeSelf(), seen.winShown) << "step " << step;
                EXPECT_EQ(lose->object()->activeSelf(), seen.loseShown) << "step " << step;
                Advance(0.1);
            }
            if (over) {
                const bool isLost = play->board().status() == BoardModel::Status::LOST;
                if (isLost && play->NumRevive < Lose::MAX_REVIVES_PER_GAME && rng() % 2) {
                    // The rewarded video paid out: the revived game goes on.
                    lose->OnReward();
                    Advance(0.6);
                    ++revived;
                    continue;
                }
                ++(isLost ? lost : won);
                break;
            }
        }
    }
    EXPECT_GT(restarts, 40);
    // The sample holds both ends and revives, each come back after a restart.
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
    EXPECT_GT(revived, 0);
}

TEST_F(KeptGameTest, AWonGameComesBackWithItsPanelAndNextStartsTheFollowingLevelAfresh) {
    Start();
    PlayToTheEnd();
    ASSERT_TRUE(win->object()->activeSelf());
    ASSERT_EQ(StoredGame().status, KeptGame::Status::WON);
    Restart();
    EXPECT_TRUE(win->object()->activeSelf());
    EXPECT_EQ(play->MGameStatus, Status::GAMEOVER);
    EXPECT_TRUE(AllTiles().empty());
    EXPECT_EQ(Data().CurrentLevel, 2);
    EXPECT_EQ(Data().UnlockLevel, 3);

    Click(win->ButtonNext.get());
    Advance(1.0);
    EXPECT_EQ(Data().CurrentLevel, 3);
    EXPECT_EQ(BoardTiles().size(), 27u);
    EXPECT_TRUE(play->ListPickTiles.empty());
    // The new game replaced the kept one at once.
    EXPECT_EQ(StoredGame().level, 3);
    EXPECT_TRUE(StoredGame().cleared.empty());
}

TEST_F(KeptGameTest, ALostGameComesBackWithItsPanelAndTheRevivesItHasLeft) {
    StartOn(RowMap(21), 1);
    std::vector<int> pictures;
    for (int n = 0; n < 21; ++n) pictures.push_back(n % 7);
    SetPictures(pictures);
    for (int id = 0; id < 7; ++id) {
        Tap(Tile(0, id));
        Advance(0.3);
    }
    ASSERT_TRUE(lose->object()->activeSelf());
    // The loss was written at once.
    EXPECT_EQ(StoredGame().status, KeptGame::Status::LOST);
    Restart();
    EXPECT_TRUE(lose->object()->activeSelf());
    EXPECT_TRUE(lose->ButtonRevive->object()->activeSelf());
    EXPECT_EQ(play->ListPickTiles.size(), 7u);
    EXPECT_EQ(play->MGameStatus, Status::GAMEOVER);

    // Revived twice and lost again: after a restart only Replay is offered.
    for (int revive = 0; revive < 2; ++revive) {
        lose->OnReward();
        Advance(0.6);
        for (TileItem* t = BoardTiles().front(); play->MGameStatus == Status::PLAYING; t = BoardTiles().front()) {
            // A picture the tray holds none of yet, so the tray fills again.
            const std::vector<int> tray = TrayPictures();
            for (TileItem* b : BoardTiles())
                if (std::find(tray.begin(), tray.end(), b->IconId) == tray.end()) t = b;
            Tap(t);
            Advance(0.3);
        }
    }
    ASSERT_TRUE(lose->object()->activeSelf());
    ASSERT_EQ(play->NumRevive, 2);
    Restart();
    EXPECT_TRUE(lose->object()->activeSelf());
    EXPECT_FALSE(lose->ButtonRevive->object()->activeSelf());
    EXPECT_EQ(play->NumRevive, 2);
}

TEST_F(KeptGameTest, ReplayAndALevelChosenStartAfreshAndDropTheKeptGame) {
    Start();
    Tap(FreeTile(0));
    Advance(0.6);
    // The pause dialog's replay and a level from the list both start a game the same way.
    Data().CurrentLevel = 1;
    play->StartGame();
    Advance(0.1);
    EXPECT_EQ(StoredGame().level, 1);
    EXPECT_TRUE(StoredGame().tray.empty());
    Restart(false);
    EXPECT_TRUE(play->ListPickTiles.empty());
    EXPECT_EQ(BoardTiles().size(), 27u);
}

TEST_F(KeptGameTest, TheTutorialComesBackWhereItWasWithTheHandOnTheNextTile) {
    StartOn(TutorialMap(), 0, /*tutorial=*/true);
    TileItem* first = play->GetAvailTutTile();
    ASSERT_NE(first, nullptr);
    Tap(first);
    Advance(1.0);
    const engine::Vector3 pointedAt = play->GetAvailTutTile()->OrigilPosition;
    Restart();
    EXPECT_FALSE(Data().TutDone);
    EXPECT_EQ(play->ListPickTiles.size(), 1u);
    ASSERT_NE(play->GetAvailTutTile(), nullptr);
    EXPECT_TRUE(SamePlace(hand->object()->position(), pointedAt));
    EXPECT_TRUE(hand->object()->activeSelf());
    EXPECT_TRUE(textTut->activeSelf());
    EXPECT_FALSE(ui->ButtonHelp->object()->activeSelf());
    // Only the tutorial's tiles answer.
    for (TileItem* t : BoardTiles()) EXPECT_EQ(Pickable(t), t->LayerId == 1 && t->IconId == 0) << t->object()->name();
}

TEST_F(KeptGameTest, AKeptGameThatDoesNotFitIsSetAsideWithOneWarningAndANewGameStarts) {
    Start();
    Tap(FreeTile(0));
    Advance(1.5);
    const std::string good = Stored();
    struct Case {
        const char* name;
        std::string text;
        const char* warning;
    };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    const Case cases[] = {
        {"damaged", good.substr(0, 40), "not JSON"},
        {"another level", replaced("\"level\":2", "\"level\":1"), "kept for level 2, the player is at level 3"},
        {"another map", replaced("\"map\":2", "\"map\":1"), "map 1 is not a map level 3 plays on"},
        {"a picture out of range", replaced(",2]", ",41]"), "shows picture 41"},
        {"a place off the map", replaced("[0,0,0,0,", "[0,0,7,0,"), "is not on map 2"},
        {"an unknown form", replaced("\"form\":1", "\"form\":9"), "form 9 is not known"},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::SetString(KeptGameStore::KEY, c.text);
        levels_test::LogCapture log;
        Restart(false);
        int warnings = 0;
        for (const auto& line : log.lines()) warnings += line.find("kept game") != std::string::npos;
        EXPECT_EQ(warnings, 1) << c.name << "\n" << log.All();
        EXPECT_TRUE(log.Contains(c.warning)) << c.name << "\n" << log.All();
        // A new game, dealt afresh, and the refused text kept aside as it was.
        EXPECT_TRUE(play->ListPickTiles.empty()) << c.name;
        EXPECT_EQ(BoardTiles().size(), 27u) << c.name;
        EXPECT_EQ(play->MGameStatus, Status::PLAYING) << c.name;
        EXPECT_EQ(engine::PlayerPrefs::GetString(KeptGameStore::SET_ASIDE_KEY), c.text) << c.name;
        EXPECT_EQ(StoredGame().level, 2) << c.name;
        EXPECT_TRUE(StoredGame().tray.empty()) << c.name;
    }
}

TEST_F(KeptGameTest, ChangesAreWrittenWithTheRecordsRules) {
    Start();
    Advance(2.0);
    // After a quiet second a pick goes out in the same frame; the next within the second waits.
    Tap(FreeTile(0));
    eng.RunFrames(1);
    EXPECT_EQ(StoredGame().tray.size(), 1u);
    eng.TakeWake();
    Tap(FreeTile(1));
    eng.RunFrames(1);
    EXPECT_EQ(StoredGame().tray.size(), 1u);
    // A window at rest is asked to wake for it when its second ends.
    const auto wake = eng.TakeWake();
    ASSERT_TRUE(wake.has_value());
    EXPECT_GT(*wake, 0.9);
    EXPECT_LE(*wake, 1.0);
    Advance(1.0);
    EXPECT_EQ(StoredGame().tray.size(), 2u);
    // A pause writes what waits at once.
    Tap(FreeTile(2));
    eng.RunFrames(1);
    EXPECT_EQ(StoredGame().tray.size(), 2u);
    eng.SendPause(true);
    EXPECT_EQ(StoredGame().tray.size(), 3u);
    // The record is never behind the kept game: the stock spent is stored with it.
    eng.SendPause(false);
    Advance(1.1);
    play->Undo();
    eng.RunFrames(1);
    EXPECT_EQ(StoredGame().tray.size(), 2u);
    EXPECT_NE(engine::PlayerPrefs::GetString("Tessaro").find("<NumUndo>4</NumUndo>"), std::string::npos);
}

TEST_F(KeptGameTest, AWriteTheDiskRefusedGoesAgainOnceItFrees) {
    Start();
    auto store = std::make_unique<testing_support::FullDiskStore>();
    testing_support::FullDiskStore& device = *store;
    eng.SetPrefs(std::move(store));
    Advance(2.0);
    auto onDisk = [&] {
        std::string problem;
        auto game = ReadKeptGame(device.disk[KeptGameStore::KEY], problem);
        return game ? int(game->tray.size()) : -1;
    };
    ASSERT_EQ(onDisk(), 0);
    device.full = true;
    Tap(FreeTile(0));
    Advance(2.0);
    EXPECT_EQ(onDisk(), 0);
    // Freed, with nothing else happening: it goes out within a second.
    device.full = false;
    eng.RunFrames(61);
    EXPECT_EQ(onDisk(), 1);
}

}  // namespace
}  // namespace tessaro::testing
