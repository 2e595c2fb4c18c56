/*
 * Checks how the analytics controller spreads its start-up and its events over three services,
 * each replaced by a fake that writes down what it receives. Make builds the controller, hands it
 * the fakes and runs one frame. It is a separate step from the fixture's set-up so that a test can
 * first change a fake, for example to a social SDK that is not up yet. An event then appears as
 * text in the analytics and social lists, which the tests compare whole.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "game/services/analytics_controller.h"
#include "platform/analytics_sdk.h"

using tessaro::AnalyticsController;
using tessaro::EventParam;

namespace {

// Each overload leaves a different text shape, so a test sees both the form used and its values.
// Numbers go through std::to_string, which gives six decimals: 2.5 becomes 2.500000.
struct FakeAnalytics final : platform::AnalyticsSdk {
    std::vector<std::string> events;
    bool fail = false;
    // Runs before the event is stored, so a failing call leaves nothing in the list.
    void Check() { if (fail) throw std::runtime_error("disk full"); }
    void LogEvent(const std::string& n) override { Check(); events.push_back(n); }
    void LogEvent(const std::string& n, const std::string& p, double v) override {
        Check();
        events.push_back(n + "{" + p + "=" + std::to_string(v) + "}");
    }
    void LogEvent(const std::string& n, const std::string& p, const std::string& v) override {
        Check();
        events.push_back(n + "{" + p + "=" + v + "}");
    }
    void LogEvent(const std::string& n, const std::vector<std::pair<std::string, double>>& ps) override {
        Check();
        std::string s = n + "{";
        // Each pair ends in a semicolon, the last one too, so expected texts need it before the
        // closing brace.
        for (auto& [k, v] : ps) s += k + "=" + std::to_string(v) + ";";
        events.push_back(s + "}");
    }
    std::string LoginEventName() const override { return "login"; }
};

struct FakeSocial final : platform::SocialSdk {
    bool initialized = true;
    std::vector<std::function<void()>> pendingInit;
    std::vector<std::string> events;
    int activations = 0;
    bool IsInitialized() const override { return initialized; }
    // Keeps the callback instead of running it, so initialisation completes only when a test calls
    // FinishInit.
    void Init(std::function<void()> done) override { pendingInit.push_back(done); }
    void ActivateApp() override { ++activations; }
    // An absent value or absent parameters leave no trace in the text, which tells a missing sum
    // apart from a sum of zero.
    void LogAppEvent(const std::string& name, std::optional<float> value, const std::optional<Params>& params) override {
        std::string s = name;
        if (value) s += " sum=" + std::to_string(*value);
        if (params)
            for (auto& [k, v] : *params)
                s += " " + k + ":" + (std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                                              : std::to_string(std::get<float>(v)));
        events.push_back(s);
    }
    void FinishInit() {
        // Set before the callbacks run, so one that asks IsInitialized gets true.
        initialized = true;
        // The list is moved out first: a callback that calls Init again appends to the member, not
        // to the vector being walked.
        auto list = std::move(pendingInit);
        for (auto& f : list) f();
    }
};

struct FakeAttribution final : platform::AttributionSdk {
    std::vector<std::string> calls;
    void Init(const std::string& key, const std::string& app) override { calls.push_back("init " + key + " " + app); }
    void Start() override { calls.push_back("start"); }
};

struct AnalyticsTest : ::testing::Test {
    engine::Engine eng;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeSocial> social = std::make_shared<FakeSocial>();
    std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
    AnalyticsController* c = nullptr;
    void Make() {
        c = engine::SceneObject::Create("Root")->AddComponent<AnalyticsController>();
        c->Analytics = analytics;
        c->Social = social;
        c->Attribution = attribution;
        c->AttributionKey = "abcdefghijklmnopqrstuv";
        c->AppId = "org.tessaro.game";
        // Start-up results are expected after this frame, so all the fields above have to be
        // assigned before it.
        eng.RunFrames(1);
    }
};

}  // namespace

TEST_F(AnalyticsTest, StartUpInOrder) {
    Make();
    EXPECT_EQ(attribution->calls, (std::vector<std::string>{"init abcdefghijklmnopqrstuv org.tessaro.game", "start"}));
    EXPECT_EQ(social->activations, 1);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"login"}));
    EXPECT_TRUE(social->events.empty());  // the login goes to analytics only
}

TEST_F(AnalyticsTest, EventFormsReachBothServices) {
    Make();
    // Drops the login event from start-up, leaving only the events logged below.
    analytics->events.clear();
    c->LogEvent("x", "p", std::string("v"));
    c->LogEvent("x", "p", 2.5f);
    c->LogEvent("win_game_3");
    c->LogEvent("level", "end", std::vector<EventParam>{{"a", 1}, {"b", 2}});
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"x{p=v}", "x{p=2.500000}", "win_game_3",
                                                           "level_end{a=1.000000;b=2.000000;}"}));
    // Four calls give five social events. The text value yields two: one with the value joined to
    // the name, x_v, and a plain x. The number becomes the sum, with the parameter's name as its
    // own value, and the list form carries no sum at all.
    EXPECT_EQ(social->events, (std::vector<std::string>{"x_v sum=0.000000 p:p", "x sum=0.000000",
                                                        "x sum=2.500000 p:p", "win_game_3 sum=0.000000",
                                                        "level_end a:1.000000 b:2.000000"}));
}

TEST_F(AnalyticsTest, AnErrorInsideAnSdkIsGuarded) {
    Make();
    analytics->fail = true;
    c->LogEvent("watch_ads_reward");  // must not throw; the social call is skipped too
    EXPECT_TRUE(social->events.empty());
    analytics->fail = false;
    // The controller must go on logging after the error, so both events are sent and the later one
    // ends the list.
    c->LogRewardEvent();
    c->LogInterEvent();
    EXPECT_EQ(analytics->events.back(), "watch_ads_interstitial");
}

TEST_F(AnalyticsTest, EventBeforeTheSocialSdkIsUpArrivesAfterInit) {
    // Has to come before Make, whose frame already runs the start-up against this flag.
    social->initialized = false;
    Make();
    c->LogEvent("x", "p", 2.5f);
    EXPECT_TRUE(social->events.empty());
    social->FinishInit();
    // Exactly one event: the held one is delivered once, and the login never reaches the social
    // service.
    ASSERT_EQ(social->events.size(), 1u);
    EXPECT_EQ(social->events[0], "x sum=2.500000 p:p");
    EXPECT_EQ(social->activations, 1);  // the start-up's activation ran on init too
}
