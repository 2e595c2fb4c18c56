/*
 * Runs the remote configuration and notification controllers on a real engine against fake
 * platform services. The remote tests put strings into the fake's value map, complete a check or a
 * fetch by hand, and read the ad threshold back from the Preference singleton. The notification
 * tests send pause, resume and quit through the engine and inspect the fake scheduler's pending
 * list, with its clock moved by the test. In both groups the fake is handed over before the first
 * frame runs.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "fakes.h"
#include "game/core/preference.h"
#include "game/services/notification_controller.h"
#include "game/services/remote_config_controller.h"

using tessaro::Preference;

namespace {

struct RemoteTest : ::testing::Test {
    engine::Engine eng;
    std::shared_ptr<fakes::RemoteConfig> service = std::make_shared<fakes::RemoteConfig>();
    // The component belongs to its scene object, so this pointer is borrowed and the fixture never
    // deletes it.
    tessaro::RemoteConfigController* remote = nullptr;
    void SetUp() override {
        // Preference outlives a single test. FailedOrPendingFetchChangesNothing expects 45 without
        // setting it, so it depends on this reset bringing the default back.
        Preference::ResetForTests();
        remote = engine::SceneObject::Create("Root")->AddComponent<tessaro::RemoteConfigController>();
        remote->SetService(service);
        eng.RunFrames(1);
    }
    void TearDown() override { Preference::ResetForTests(); }
    float threshold() { return Preference::Instance().DataGame.GameConfig.TimeCanWatchAds; }
};

}  // namespace

TEST_F(RemoteTest, WholeNumbersReplaceTheThresholdOthersAreIgnored) {
    struct Case { const char* value; float want; };
    // Both ends of the range are accepted: 0 and 3600 pass, 3601 and -1 leave the 45 in place. The
    // long numbers are the largest unsigned and signed 64-bit values and one too long for 64 bits;
    // the first would turn into -1 if it were narrowed to a signed type.
    const Case cases[] = {{"120", 120}, {"0", 0}, {"3600", 3600}, {"45.5", 45}, {"soon", 45}, {"", 45},
                          {"18446744073709551615", 45}, {"9223372036854775807", 45}, {"3601", 45},
                          {"-1", 45}, {"99999999999999999999999", 45}};
    for (const auto& c : cases) {
        // Set again for each row, or the 3600 accepted in the third row would still stand when
        // "45.5" is tried.
        Preference::Instance().DataGame.GameConfig.TimeCanWatchAds = 45;
        service->values["time_watchads"] = c.value;
        remote->FetchComplete();
        EXPECT_FLOAT_EQ(threshold(), c.want) << c.value;
    }
}

TEST_F(RemoteTest, OneFetchWhenAvailableNoneOtherwise) {
    service->CompleteCheck();
    EXPECT_TRUE(remote->initialized());
    EXPECT_EQ(service->fetches, 1);
    // The value arrives after the fetch has begun, so the 30 below shows that values are read when
    // the fetch completes.
    service->values["time_watchads"] = "30";
    service->CompleteFetch();
    EXPECT_EQ(service->activations, 1);
    EXPECT_FLOAT_EQ(threshold(), 30);

    for (auto status : {platform::DependencyStatus::UnavailableMissing, platform::DependencyStatus::UnavailableOther}) {
        // A fake of its own starts with no fetches counted, apart from the one the fixture's
        // controller has already made.
        auto other = std::make_shared<fakes::RemoteConfig>();
        other->status = status;
        auto* c = engine::SceneObject::Create("Other")->AddComponent<tessaro::RemoteConfigController>();
        c->SetService(other);
        eng.RunFrames(1);
        other->CompleteCheck();
        EXPECT_FALSE(c->initialized());
        EXPECT_EQ(other->fetches, 0);
    }
}

TEST_F(RemoteTest, FailedOrPendingFetchChangesNothing) {
    // A valid number, so the fetch status alone can be what keeps the threshold at 45.
    service->values["time_watchads"] = "10";
    for (auto st : {platform::FetchStatus::Failure, platform::FetchStatus::Pending}) {
        service->fetchStatus = st;
        remote->FetchComplete();
        EXPECT_FLOAT_EQ(threshold(), 45);
    }
    EXPECT_EQ(service->activations, 0);
}

TEST(Notifications, LaunchCancelsLeavingSchedulesTheSeries) {
    engine::Engine eng;
    auto scheduler = std::make_shared<fakes::Scheduler>();
    // Stands for a reminder left over from an earlier run; starting the controller has to clear
    // it.
    scheduler->pending.push_back({{"old", "old", {}}, "tile_notification_channel"});
    auto* n = engine::SceneObject::Create("Root")->AddComponent<tessaro::NotificationController>();
    n->SetScheduler(scheduler);
    eng.RunFrames(1);
    EXPECT_TRUE(scheduler->pending.empty());
    ASSERT_EQ(scheduler->channels.size(), 1u);
    EXPECT_EQ(scheduler->channels[0].Id, "tile_notification_channel");
    EXPECT_EQ(scheduler->channels[0].Name, "Brisko Notification Channel");
    EXPECT_EQ(scheduler->channels[0].Description, "Generic Notification Channel");
    EXPECT_EQ(scheduler->channels[0].importance, platform::Importance::High);

    eng.SendPause(true);
    // Moving the clock makes the second series differ from the first. The fire times below are
    // measured from the new time, so a series kept from the first pause would fail by an hour.
    scheduler->now += std::chrono::hours(1);
    eng.SendPause(false);  // resume: nothing
    ASSERT_EQ(scheduler->pending.size(), 3u);
    eng.SendPause(true);  // leaving again an hour later
    // Three and not six: leaving again replaces the waiting series instead of adding to it.
    ASSERT_EQ(scheduler->pending.size(), 3u);
    const auto day = std::chrono::hours(24);
    const int days[] = {1, 2, 7};
    const char* titles[] = {"Hey You,", "Hey You,", "We miss you"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(scheduler->pending[i].first.FireTime, scheduler->now + day * days[i]);
        EXPECT_EQ(scheduler->pending[i].first.Title, titles[i]);
        EXPECT_EQ(scheduler->pending[i].second, "tile_notification_channel");
        EXPECT_FALSE(scheduler->pending[i].first.Text.empty());
    }
    // Quitting after a pause must not add a second series either.
    eng.SendQuit();
    EXPECT_EQ(scheduler->pending.size(), 3u);
}

// A clock at either end of its range: the reminders' fire times are clamped, never overflowed
// into a time long past (which would show at once), and the schedule keeps them.
TEST(Notifications, FireTimesStayWithinTheClocksRange) {
    using namespace std::chrono;
    using Clock = system_clock;
    // An hour before the clock's end, one day more would overshoot by 23 hours, so the latest time
    // is expected. A week before 1970, one day more is still six days before it, so the earliest
    // time is expected.
    struct Case {
        const char* name;
        Clock::time_point now;
        Clock::time_point first;  // the one-day reminder's fire time
    } cases[] = {
        {"an hour before the clock's end", Clock::time_point::max() - hours(1), platform::LATEST_FIRE_TIME},
        {"at the clock's end", Clock::time_point::max(), platform::LATEST_FIRE_TIME},
        {"a week before 1970", Clock::time_point{} - hours(24 * 7), platform::EARLIEST_FIRE_TIME},
        {"the clock's start", Clock::time_point::min(), platform::EARLIEST_FIRE_TIME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine eng;
        auto scheduler = std::make_shared<fakes::Scheduler>();
        scheduler->now = c.now;
        auto* n = engine::SceneObject::Create("Root")->AddComponent<tessaro::NotificationController>();
        n->SetScheduler(scheduler);
        eng.RunFrames(1);
        eng.SendPause(true);
        ASSERT_EQ(scheduler->pending.size(), 3u);
        EXPECT_EQ(scheduler->pending[0].first.FireTime, c.first);
        // The exact time is checked for the one-day reminder; the later two need only lie within
        // the limits.
        for (const auto& [notification, channel] : scheduler->pending) {
            EXPECT_GE(notification.FireTime, platform::EARLIEST_FIRE_TIME);
            EXPECT_LE(notification.FireTime, platform::LATEST_FIRE_TIME);
        }
    }
}
