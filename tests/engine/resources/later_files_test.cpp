// Files that arrive after the start (a browser's later downloads): known from the index at once,
// read only once here, asked for ahead of the rest, and never remembered as missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/resources/later_files.h"
#include "engine/resources/picture_requests.h"
#include "engine/resources/resources.h"
#include "engine/ui/sprite.h"
#include "support/temp_folder.h"

namespace {

using namespace engine;
using testing_support::TempAssets;
using testing_support::TempFolder;
using testing_support::WriteFile;

// The late picture and the late sound share one part, so wanting either asks for "screens", while
// the song is alone in "music". The picture's entry carries its size, which lets a sprite be made
// before the file is here.
constexpr const char* kIndex = R"({"parts": [
  {"name": "screens", "url": "tessaro-screens.data", "bytes": 30, "files": [
    {"path": "Sprites/Late.png", "start": 0, "end": 10, "width": 40, "height": 20},
    {"path": "Audios/Late.wav", "start": 10, "end": 20}]},
  {"name": "music", "url": "tessaro-music.data", "bytes": 10, "files": [
    {"path": "Audios/Song.ogg", "start": 0, "end": 10}]}
]})";

// Starts each test with one picture on disk and the index read, and a host that just records what
// it is asked for. Nothing arrives by itself: a test writes the file first and then calls Arrived,
// the order in which a real download must report.
class LaterFilesTest : public ::testing::Test {
protected:
    TempAssets assets{"later"};
    TempFolder folder{"later-index"};
    std::vector<std::string> asked;
    bool restAsked = false;

    void SetUp() override {
        assets.Write("Sprites/Here.png", "");
        WriteFile(folder / "index.json", kIndex);
        ASSERT_TRUE(LaterFiles::ReadIndex(folder / "index.json"));
        LaterFiles::SetHost({[this](const std::string& part) { asked.push_back(part); }, [this] { restAsked = true; }});
    }
    void TearDown() override {
        // The host's callbacks hold `this`, and the index, picture handler and sprite cache
        // outlive the fixture, so all are reset before the next test uses the same names.
        LaterFiles::SetHost({});
        LaterFiles::Clear();
        PictureRequests::SetHandler({});
        ClearSpriteCache();
    }
};

TEST_F(LaterFilesTest, APendingPictureIsFoundWithItsSizeAndAskedForWhenWaitedOn) {
    EXPECT_TRUE(Resources::FindPicture("Sprites/Late"));
    Sprite late = LoadSprite("Sprites/Late");
    ASSERT_TRUE(late) << "a picture on its way is no missing picture";
    EXPECT_EQ(late->width, 40);
    EXPECT_EQ(late->height, 20);
    EXPECT_TRUE(asked.empty()) << "knowing its size asks for nothing";

    // Ready both answers and asks: the picture on disk needs nothing, the late one makes it
    // request its part, so one name is recorded.
    EXPECT_FALSE(LaterFiles::Ready({"Sprites/Here", "Sprites/Late"}, {".png"}));
    EXPECT_EQ(asked, std::vector<std::string>{"screens"});
    assets.Write("Sprites/Late.png", "");
    LaterFiles::Arrived("screens");
    EXPECT_TRUE(LaterFiles::Ready({"Sprites/Here", "Sprites/Late"}, {".png"}));
    EXPECT_FALSE(LaterFiles::Pending("Sprites/Late.png"));
}

TEST_F(LaterFilesTest, ASoundOnItsWayIsNotPlayedNorRememberedAsMissing) {
    EXPECT_FALSE(LoadAudioClip("Audios/Late"));
    EXPECT_EQ(asked, std::vector<std::string>{"screens"}) << "a sound wanted now is fetched first";
    assets.Write("Audios/Late.wav", "");
    LaterFiles::Arrived("screens");
    // The same name failed a moment ago, so this passes only if that failure was not cached.
    EXPECT_TRUE(LoadAudioClip("Audios/Late")) << "found once it is here";
    // Arriving tries the name with each extension against the files still pending: Song.ogg is in
    // "music", which has not come, while Late.wav left the list with "screens".
    EXPECT_TRUE(LaterFiles::Arriving("Audios/Song", {".ogg", ".wav"}));
    EXPECT_FALSE(LaterFiles::Arriving("Audios/Late", {".ogg", ".wav"}));
}

TEST_F(LaterFilesTest, PartsArriveOnceInAnyOrderAndTellTheirListeners) {
    std::vector<std::string> heard;
    const auto id = LaterFiles::OnArrival([&](const std::string& part) { heard.push_back(part); });
    EXPECT_EQ(LaterFiles::PendingParts(), (std::vector<std::string>{"screens", "music"}));
    // The count is kept for the whole program and other tests add to it, so its growth is checked,
    // not its value.
    const auto before = LaterFiles::ArrivalCount();
    LaterFiles::Arrived("music");
    // A repeated part and an unknown one must both pass without effect: one call heard and a count
    // one higher.
    LaterFiles::Arrived("music");
    LaterFiles::Arrived("no such part");
    EXPECT_EQ(heard, std::vector<std::string>{"music"});
    EXPECT_EQ(LaterFiles::ArrivalCount(), before + 1);
    EXPECT_EQ(LaterFiles::PendingParts(), std::vector<std::string>{"screens"});
    LaterFiles::FetchRest();
    EXPECT_TRUE(restAsked);
    // The listener refers to the local `heard`, so it has to go before the test returns.
    LaterFiles::RemoveArrivalListener(id);
}

TEST_F(LaterFilesTest, PicturesAskedForAheadAreAskedForAgainTogetherAsTheyArrive) {
    std::vector<std::vector<std::string>> preloads;
    PictureRequests::SetHandler({[&](std::vector<std::string> files) { preloads.push_back(std::move(files)); }, {}});
    // The request is split: the picture on disk goes to the handler now, and the late one is
    // remembered until its part arrives.
    PictureRequests::Preload({"Sprites/Here", "Sprites/Late"});
    const std::string here = (assets.root() / "Sprites/Here.png").string(), late = (assets.root() / "Sprites/Late.png").string();
    ASSERT_EQ(preloads, std::vector<std::vector<std::string>>{{here}}) << "what is here decodes at once";
    LaterFiles::Arrived("music");
    EXPECT_EQ(preloads.size(), 1u) << "another part brings nothing of the request";
    assets.Write("Sprites/Late.png", "");
    LaterFiles::Arrived("screens");
    // The second call holds the late picture alone; the one already handed over is not sent again.
    EXPECT_EQ(preloads, (std::vector<std::vector<std::string>>{{here}, {late}}));
}

TEST_F(LaterFilesTest, TextOnItsWayIsNotReadYet) {
    // A file entry needs no more than its path: position and size are left out here. Reading this
    // index takes the place of the one from SetUp.
    WriteFile(folder / "index.json", R"({"parts": [{"name": "text", "files": [{"path": "Levels/Late.json"}]}]})");
    ASSERT_TRUE(LaterFiles::ReadIndex(folder / "index.json"));
    EXPECT_FALSE(Resources::LoadText("Levels/Late"));
    EXPECT_EQ(asked, std::vector<std::string>{"text"});
}

TEST(LaterFilesIndex, NoIndexMeansNothingPendingAndABrokenOneIsReported) {
    TempFolder folder{"later-broken"};
    std::string error;
    // A missing index counts as success, since it means that all files are here from the start.
    EXPECT_TRUE(LaterFiles::ReadIndex(folder / "none.json", &error));
    EXPECT_TRUE(LaterFiles::PendingParts().empty());
    // The fifth text has a valid first part and a faulty second one. A.png must not stay pending
    // from it, so an index is taken whole or not at all.
    const char* broken[] = {
        "not json",
        R"({"parts": {}})",
        R"({"parts": [{"files": []}]})",
        R"({"parts": [{"name": "a", "files": [{"start": 0}]}]})",
        R"({"parts": [{"name": "a", "files": [{"path": "A.png"}]}, {"name": 7, "files": []}]})",
        "[]",
        R"({"parts": [[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]})",
    };
    for (const char* text : broken) {
        WriteFile(folder / "index.json", text);
        // Cleared so that the message of the previous text cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(LaterFiles::ReadIndex(folder / "index.json", &error)) << text;
        EXPECT_NE(error.find("index.json"), std::string::npos) << error;
        EXPECT_FALSE(LaterFiles::Pending("A.png")) << "a broken index leaves nothing waited for: " << text;
        EXPECT_TRUE(LaterFiles::PendingParts().empty());
    }
    // Sizes that are no numbers give no size: the picture is then read as any other once here.
    WriteFile(folder / "index.json", R"({"parts": [{"name": "a", "files": [{"path": "A.png", "width": "wide"}]}]})");
    EXPECT_TRUE(LaterFiles::ReadIndex(folder / "index.json"));
    EXPECT_TRUE(LaterFiles::Pending("A.png"));
    EXPECT_FALSE(LaterFiles::PendingPictureSize("A.png"));
    // This test does not use the fixture, so it has to drop its pending part itself.
    LaterFiles::Clear();
}

}  // namespace
