#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/runtime/engine.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/service_log.h"
#include "engine/scene/scene_object.h"
#include "game/core/preference.h"
#include "game/services/ads_controller.h"
#include "game/services/remote_config_controller.h"
#include "platform/json_lines_log.h"
#include "platform/notification_store.h"
#include "platform/open_address.h"
#include "platform/remote_config_fetcher.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::TempFolder;

// A one-request HTTP server on 127.0.0.1 answering with a fixed body.
class TinyHttpServer {
public:
    explicit TinyHttpServer(std::string body, int status = 200) : body_(std::move(body)), status_(status) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 4);
        thread_ = std::thread([this] {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            (void)::read(c, buf, sizeof buf);
            std::string reply = "HTTP/1.1 " + std::to_string(status_) + " OK\r\nContent-Type: application/json\r\n" +
                                "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            (void)::write(c, reply.data(), reply.size());
            ::close(c);
        });
    }
    ~TinyHttpServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }

private:
    std::string body_;
    int status_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Runs frames until done() or a few seconds of real waiting.
template <class F>
bool PumpUntil(engine::Engine& eng, F done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        eng.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace

TEST(JsonLinesLog, AppendsDurablyAndRaisesWhenItCannotWrite) {
    TempFolder folder("jsonl");
    const fs::path& dir = folder.path();
    platform::JsonLinesLog log(dir / "analytics.jsonl");
    log.Append({{"name", "a"}});
    log.Append({{"name", "b"}});
    std::ifstream in(dir / "analytics.jsonl");
    std::string l1, l2;
    std::getline(in, l1);
    std::getline(in, l2);
    EXPECT_EQ(nlohmann::json::parse(l2)["name"], "b");
    platform::JsonLinesLog gone(dir / "missing-folder" / "x.jsonl");
    EXPECT_THROW(gone.Append({{"name", "c"}}), std::runtime_error);
}

TEST(RemoteConfigFetcher, FetchesFromALocalServer) {
    engine::Engine eng;
    TinyHttpServer server(R"({"time_watchads": "30", "other": 2})");
    auto fetcher = std::make_shared<platform::RemoteConfigFetcher>(server.url(), 5);
    std::optional<platform::DependencyStatus> status;
    fetcher->CheckAndFixDependencies([&](platform::DependencyStatus s) { status = s; });
    ASSERT_TRUE(PumpUntil(eng, [&] { return status.has_value(); }));
    EXPECT_EQ(*status, platform::DependencyStatus::Available);
    bool done = false;
    fetcher->Fetch(0, [&] { done = true; });
    ASSERT_TRUE(PumpUntil(eng, [&] { return done; }));
    EXPECT_EQ(fetcher->LastFetchStatus(), platform::FetchStatus::Success);
    EXPECT_FALSE(fetcher->GetValue("time_watchads"));  // not active before Activate
    fetcher->Activate();
    EXPECT_EQ(fetcher->GetValue("time_watchads"), "30");
    EXPECT_EQ(fetcher->GetValue("other"), "2");
}

TEST(RemoteConfigFetcher, FailuresAndNoAddress) {
    engine::Engine eng;
    {
        TinyHttpServer server("not json");
        auto fetcher = std::make_shared<platform::RemoteConfigFetcher>(server.url(), 5);
        bool done = false;
        fetcher->Fetch(0, [&] { done = true; });
        ASSERT_TRUE(PumpUntil(eng, [&] { return done; }));
        EXPECT_EQ(fetcher->LastFetchStatus(), platform::FetchStatus::Failure);
    }
    auto none = std::make_shared<platform::RemoteConfigFetcher>("", 5);
    std::optional<platform::DependencyStatus> status;
    none->CheckAndFixDependencies([&](platform::DependencyStatus s) { status = s; });
    ASSERT_TRUE(PumpUntil(eng, [&] { return status.has_value(); }));
    EXPECT_NE(*status, platform::DependencyStatus::Available);

    TempFolder folder("remote");
    auto file = folder / "config.json";
    std::ofstream(file) << R"({"entries": {"time_watchads": 12}})";
    auto local = std::make_shared<platform::RemoteConfigFetcher>(file.string(), 5);
    bool done = false;
    local->Fetch(0, [&] { done = true; });
    ASSERT_TRUE(PumpUntil(eng, [&] { return done; }));
    local->Activate();
    EXPECT_EQ(local->GetValue("time_watchads"), "12");
}

TEST(NotificationStore, ScheduleSurvivesARestartAndCancelRemovesAll) {
    engine::Engine eng;
    TempFolder folder("notify");
    const fs::path& dir = folder.path();
    const auto t0 = std::chrono::system_clock::time_point(std::chrono::hours(480000));
    {
        platform::PersistentNotificationScheduler s(dir);
        s.SendNotification({"Hey You,", "one", t0 + std::chrono::hours(24)}, "tile_notification_channel");
        s.SendNotification({"We miss you", "two", t0 + std::chrono::hours(168)}, "tile_notification_channel");
    }
    platform::PersistentNotificationScheduler again(dir);
    ASSERT_EQ(again.Pending().size(), 2u);
    auto due = again.TakeDue(t0 + std::chrono::hours(25));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].notification.Text, "one");
    EXPECT_EQ(again.Pending().size(), 1u);
    again.CancelAllNotifications();
    EXPECT_TRUE(platform::PersistentNotificationScheduler(dir).Pending().empty());
}

TEST(OpenAddress, OnlyPlainHttpsAddresses) {
    engine::Engine eng;
    struct Case { const char* address; bool ok; };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.example.tessaro", true},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\";rm -rf ~", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::IsOpenableAddress(c.address), c.ok) << c.address;
    engine::ServiceLog::Drain();
    EXPECT_TRUE(platform::OpenAddress("https://example.com/tessaro"));
    auto events = engine::ServiceLog::Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["address"], "https://example.com/tessaro");
}

TEST(RemoteConfigEndToEnd, FetchedValueIsSavedAndInForceAfterARestart) {
    engine::Engine eng;
    tessaro::Preference::ResetForTests();
    TinyHttpServer server(R"({"time_watchads": "30"})");
    auto* root = engine::SceneObject::Create("Root");
    auto* remote = root->AddComponent<tessaro::RemoteConfigController>();
    remote->SetService(std::make_shared<platform::RemoteConfigFetcher>(server.url(), 5));
    ASSERT_TRUE(PumpUntil(eng, [] {
        return tessaro::Preference::Instance().DataGame.GameConfig.TimeCanWatchAds == 30.0f;
    }));
    tessaro::Preference::Instance().SaveData();  // as a pause would

    // A restart without network: the saved value holds before any fetch.
    tessaro::Preference::ResetForTests();
    auto* ads = engine::SceneObject::Create("Ads")->AddComponent<tessaro::AdsController>();
    eng.RunFrames(1);
    EXPECT_FLOAT_EQ(tessaro::Preference::Instance().DataGame.GameConfig.TimeCanWatchAds, 30);
    EXPECT_GE(ads->TimeWatchAds, 30);  // the first break after launch may show an ad
    tessaro::Preference::ResetForTests();
}
