/*
 * Drives the engine inside the test process: a new session resets static state, registers stages
 * and commands, then loads a stage, and from there text commands go in and parsed JSON comes out.
 * The node and activity helpers go through that same command path. Preferences are reset at both
 * ends of a session because they outlive it.
 */
#pragma once
// The program's automation driver in this process: the real stages, headless on the virtual
// clock, a fresh player. Run() sends one command line and expects it to succeed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/driver/driver.h"
#include "engine/runtime/engine.h"
#include "engine/stage/stages.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/services/ads_driver_commands.h"
#include "game/stages/game_stages.h"

namespace tessaro::testing {

class DriverSession {
public:
    DriverSession() {
        engine::Log::SetDebugEnabled(false);
        Preference::ResetForTests();
        ScreenManager::IsLoadScreen = false;
        RegisterGameStages(eng, setup);
        AddAdsDriverCommands(driver.commands());
        eng.stages().LoadNow("Load");
    }
    ~DriverSession() { Preference::ResetForTests(); }

    // A refused command marks the test failed but its answer still comes back; an answer that is
    // not JSON throws from the parse.
    nlohmann::json Run(const std::string& line) {
        nlohmann::json answer = nlohmann::json::parse(driver.Execute(line));
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    nlohmann::json Node(const std::string& path) { return Run("tree " + path)["tree"]; }
    static nlohmann::json Component(const nlohmann::json& node, const std::string& type) {
        for (const auto& c : node["components"])
            if (c["type"] == type) return c;
        return nlohmann::json();
    }
    bool Active(const std::string& path) { return Node(path)["active"].get<bool>(); }

    // The backend takes the engine and the driver takes the backend, so this declaration order is
    // also the required construction order; destruction runs in reverse.
    engine::Engine eng;
    engine::HeadlessBackend backend{eng, engine::HeadlessOptions{}};
    engine::Driver driver{backend};
    GameSetup setup;
};

}  // namespace tessaro::testing
