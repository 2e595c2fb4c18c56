// Inputs the fuzzers once crashed on, kept so the readers stay mended: each must give a clear
// error, never an exception escaping or a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/layout.h"
#include "game/board/kept/kept_game_text.h"
#include "game/core/data_game_xml.h"
#include "game/levels/level_data.h"
#include "engine/prefs/prefs_xml.h"
#include "platform/notification_store.h"
#include "platform/remote_config_fetcher.h"
#include "platform/settings.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as stored, with no line-ending translation. A file that cannot be
// opened yields an empty string, not an error.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<fs::path> Inputs() {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(fs::path(TESSARO_TEST_ASSETS).parent_path() / "fuzz" / "regressions"))
        out.push_back(e.path());
    // Directory iteration has no specified order; sorting makes runs go through the inputs in the
    // same sequence.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(FuzzRegressions, EveryReaderRejectsEveryKeptInputCleanly) {
    engine::Engine eng;
    auto inputs = Inputs();
    // With an empty folder the loop would check nothing and the test would pass.
    ASSERT_FALSE(inputs.empty());
    // Each input goes to all the readers, whatever format it was written for. Their results are
    // not compared with anything: an input passes when no reader crashes or throws, and the trace
    // names the file if an expectation fails.
    for (const auto& file : inputs) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = Read(file);

        tessaro::level_data::DataProblems problems;
        auto doc = tessaro::level_data::ParseJson(text, problems);
        if (doc) (void)tessaro::level_data::ReadBoardMap(*doc, problems);

        engine::LayoutError error;
        engine::SceneObject* root = nullptr;
        {
            // The inner block ends the construction scope before the built tree is destroyed.
            engine::World::ConstructionScope scope(eng.world());
            root = engine::BuildLayoutText(text, "fuzz", nullptr, &error);
        }
        if (root) engine::Destroy(root);

        platform::Settings settings;
        std::vector<std::string> settingProblems;
        platform::ApplySettingsText(text, file.string(), settings, settingProblems);

        tessaro::DataGame record;
        (void)tessaro::DataGameXml::Read(text, record);

        std::string prefsError;
        // Salvage is tried only on text the strict reader refused.
        if (!engine::ReadPrefsXml(text, prefsError)) (void)engine::SalvagePrefsXml(text);
        (void)platform::PersistentNotificationScheduler::ReadSchedule(text, file.string());
        (void)platform::RemoteConfigFetcher::ParseDocument(text);
        std::string keptProblem;
        (void)tessaro::ReadKeptGame(text, keptProblem);
        // Running a frame carries out the Destroy above, so one input's tree does not stay in the
        // world for the next.
        eng.RunFrames(1);
    }
}

// A double ends near 1.8e308, so 1e999 is well-formed JSON that cannot be stored. Both JSON
// readers must report it through their error object.
TEST(FuzzRegressions, NumberOverflowIsASyntaxProblem) {
    engine::Engine eng;
    tessaro::level_data::DataProblems problems;
    EXPECT_FALSE(tessaro::level_data::ParseJson("[1e999]", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].what.find("out of range"), std::string::npos);

    engine::LayoutError error;
    engine::World::ConstructionScope scope(eng.world());
    EXPECT_EQ(engine::BuildLayoutText("{\"name\": 1e999}", "x", nullptr, &error), nullptr);
    EXPECT_NE(error.message.find("out of range"), std::string::npos);
}
