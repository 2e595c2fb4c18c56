/*
 * Exercises the log, remote config, reminder store and address opener against real sockets, files,
 * FIFOs and directories, with no network beyond the local machine. Fetches finish asynchronously,
 * so the tests start one, then run engine frames in PumpUntil until a callback sets a local flag.
 * That local must outlive the callback, which is why the tests pump before leaving its scope.
 * Persistence is checked by building a second object on the same folder, so only what reached the
 * disk can pass. Many cases put something unusable where a file is expected and check that calls
 * return and report it.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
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
#include "platform/settings_values.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::TempFolder;

// An HTTP server on 127.0.0.1 answering one request per reply, in turn.
class TinyHttpServer {
public:
    // One canned answer. The defaults give a 200 with an empty body and no Location header; a 302
    // needs its location filled in.
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;  // for a redirect; "{port}" stands for the server's own
    };
    // With a single reply the server thread ends after one request, so a second request in the
    // same test would get no answer.
    explicit TinyHttpServer(std::string body, int status = 200)
        : TinyHttpServer(std::vector<Reply>{{status, std::move(body), ""}}) {}
    // Binds, listens and only then starts the thread, so url() is valid and connections are
    // accepted as soon as the constructor returns.
    explicit TinyHttpServer(std::vector<Reply> replies) : replies_(std::move(replies)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, so parallel test runs do not collide;
        // getsockname below reads the choice back for url().
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 4);
        // Started last because the thread reads fd_, port_ and replies_ without a lock; they must
        // be final by now.
        thread_ = std::thread([this] {
            for (const Reply& r : replies_) {
                int c = ::accept(fd_, nullptr, nullptr);
                // accept fails when the destructor shuts the socket down. That is the way out when
                // replies remain unasked for, as after a redirect the client refuses to follow.
                if (c < 0) return;
                // The request is read but not looked at: the answer depends on its turn, not on
                // the path asked for.
                char buf[2048];
                (void)::read(c, buf, sizeof buf);
                std::string location = r.location;
                // The port is known only after bind, so a case table cannot write it. The 6 is the
                // length of "{port}".
                if (auto at = location.find("{port}"); at != std::string::npos)
                    location.replace(at, 6, std::to_string(port_));
                // The reason phrase stays "OK" even for a 302, since clients go by the number.
                // "Connection: close" makes the client open a new connection for its next request,
                // which the one accept per reply relies on.
                std::string reply = "HTTP/1.1 " + std::to_string(r.status) + " OK\r\nContent-Type: application/json\r\n" +
                                    (location.empty() ? "" : "Location: " + location + "\r\n") +
                                    "Content-Length: " + std::to_string(r.body.size()) +
                                    "\r\nConnection: close\r\n\r\n" + r.body;
                ++served_;  // before the answer, which the client may see at once
                (void)::write(c, reply.data(), reply.size());
                ::close(c);
            }
        });
    }
    // The shutdown comes first to wake a thread still blocked in accept; without it the join could
    // wait for ever. The join is needed because destroying a joinable std::thread terminates the
    // process.
    ~TinyHttpServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }
    int served() const { return served_; }

private:
    std::vector<Reply> replies_;
    // Atomic because the test thread reads it while the server thread may still be running.
    std::atomic<int> served_ = 0;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Runs frames until done() or a few seconds of real waiting.
template <class F>
bool PumpUntil(engine::Engine& eng, F done) {
    // 500 rounds with a 10 ms sleep give at least five seconds of real time. done() is asked
    // before each round, so a condition that already holds costs no frame.
    for (int i = 0; i < 500 && !done(); ++i) {
        eng.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asked once more so that a condition met in the last round still counts; done() must
    // therefore be free of side effects.
    return done();
}

}  // namespace

// The lines are read back while the log object is still alive, so Append must have handed its data
// to the file by the time it returns, not at destruction.
TEST(JsonLinesLog, AppendsDurablyAndReportsWhatItCannotWrite) {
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
    // 0xff is not valid UTF-8, and nlohmann's dump throws on it by default. Append has to cope
    // with such text and still write the line.
    EXPECT_TRUE(log.Append({{"name", "bad \xff byte"}}));

    fs::create_directory(dir / "social.jsonl");
    const auto fifo = dir / "fifo.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Three ways for the open to fail: no parent folder, a directory in the file's place, and a
    // FIFO without a reader, where a plain open for writing would block.
    for (const auto& file : {dir / "missing-folder" / "x.jsonl", dir / "social.jsonl", fifo}) {
        SCOPED_TRACE(file.string());
        platform::JsonLinesLog broken(file);
        EXPECT_FALSE(broken.Append({{"name", "c"}}));  // neither raises nor blocks
        // The second call on the same object checks that one failure does not leave it in a state
        // that throws or claims success.
        EXPECT_FALSE(broken.Append({{"name", "d"}}));
    }
}

// A disk that fills up in the middle of a line: the file may grow only a few bytes more.
TEST(JsonLinesLog, AFullDiskLeavesNoHalfLine) {
    TempFolder folder("jsonl-full");
    const fs::path file = folder.path() / "analytics.jsonl";
    platform::JsonLinesLog log(file);
    ASSERT_TRUE(log.Append({{"name", "first"}}));
    // The length after one whole line: the base for the limit below and the length the file must
    // return to.
    const auto size = fs::file_size(file);
    // The limit is set in a child process because it applies to the whole process, and a lowered
    // hard limit cannot be raised again without privilege.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // past the limit a write fails with EFBIG instead
        // Ten more bytes are allowed while the padding alone is 100, so the write is cut inside
        // the line and not refused at its start.
        rlimit limit{rlim_t(size + 10), rlim_t(size + 10)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // A failed expectation in the child would not reach the parent's results, so the verdict
        // travels as the exit code: 0 when Append reported the failure. _exit skips the exit
        // handlers and buffers inherited from the parent.
        const bool cut = !log.Append({{"name", "win_game_1"}, {"padding", std::string(100, 'x')}});
        ::_exit(cut ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the long line was not refused";
    // The child shares the file with the parent, so any bytes it left behind would show here as
    // extra length.
    EXPECT_EQ(fs::file_size(file), size) << "the part written is taken back";
    ASSERT_TRUE(log.Append({{"name", "after"}}));
    std::ifstream in(file);
    std::vector<std::string> names;
    // parse throws on a broken line, so this loop also proves that "after" did not get glued to a
    // remnant of the cut line.
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "after"}));
}

TEST(JsonLinesLog, TimesBefore1970AndAtTheClocksEndPrintAsDates) {
    using namespace std::chrono;
    using Clock = system_clock;
    // Before 1970 the seconds must round down, not towards zero: -11 ms is second -1 plus 989 ms,
    // hence 23:59:59.989. The last text is the end of a signed 64-bit count of nanoseconds, about
    // 9223372036.854 seconds, so it holds where system_clock ticks in nanoseconds.
    struct Case { Clock::time_point when; const char* text; } cases[] = {
        {Clock::time_point{}, "1970-01-01T00:00:00.000Z"},
        {Clock::time_point{} - milliseconds(11), "1969-12-31T23:59:59.989Z"},
        {Clock::time_point{} - hours(24) * 365, "1969-01-01T00:00:00.000Z"},
        {Clock::time_point{} + milliseconds(1234), "1970-01-01T00:00:01.234Z"},
        {Clock::time_point::max(), "2262-04-11T23:47:16.854Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Iso8601(c.when), c.text);
}

TEST(RemoteConfigFetcher, FetchesFromALocalServer) {
    engine::Engine eng;
    TinyHttpServer server(R"({"time_watchads": "30", "other": 2})");
    auto fetcher = std::make_shared<platform::RemoteConfigFetcher>(server.url(), 5);
    // Empty until the callback runs, so it serves both as the flag to pump on and as the result.
    std::optional<platform::DependencyStatus> status;
    fetcher->CheckAndFixDependencies([&](platform::DependencyStatus s) { status = s; });
    ASSERT_TRUE(PumpUntil(eng, [&] { return status.has_value(); }));
    EXPECT_EQ(*status, platform::DependencyStatus::Available);
    bool done = false;
    // The server has a single reply, so the dependency check above must not have used it up.
    fetcher->Fetch(0, [&] { done = true; });
    ASSERT_TRUE(PumpUntil(eng, [&] { return done; }));
    EXPECT_EQ(fetcher->LastFetchStatus(), platform::FetchStatus::Success);
    EXPECT_FALSE(fetcher->GetValue("time_watchads"));  // not active before Activate
    fetcher->Activate();
    EXPECT_EQ(fetcher->GetValue("time_watchads"), "30");
    // The document holds the number 2, but values are read back as text.
    EXPECT_EQ(fetcher->GetValue("other"), "2");
}

// Redirects are followed within the configured scheme, host and port only.
TEST(RemoteConfigFetcher, FollowsRedirectsOnlyToTheSameHostAndScheme) {
    engine::Engine eng;
    const std::string document = R"({"time_watchads": "30"})";
    struct Case {
        const char* name;
        std::string location;
        // Also decides the expected number of requests: two when the redirect is followed, one
        // when it is refused.
        bool fetched;
    } cases[] = {
        {"a path on the same server", "/moved.json", true},
        {"the same server spelt out", "http://127.0.0.1:{port}/moved.json", true},
        {"another host", "http://localhost:{port}/moved.json", false},
        {"another scheme", "https://127.0.0.1:{port}/moved.json", false},
        {"another port", "http://127.0.0.1:1/moved.json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The document waits behind the redirect. A client that refuses the redirect leaves it
        // unserved, and the server's destructor ends the waiting thread.
        TinyHttpServer server({{302, "", c.location}, {200, document, ""}});
        auto fetcher = std::make_shared<platform::RemoteConfigFetcher>(server.url(), 5);
        bool done = false;
        fetcher->Fetch(0, [&] { done = true; });
        ASSERT_TRUE(PumpUntil(eng, [&] { return done; }));
        EXPECT_EQ(fetcher->LastFetchStatus() == platform::FetchStatus::Success, c.fetched);
        // The status alone cannot tell a refused redirect from one that was tried and failed.
        // "localhost" and the https case lead to this same port, so an attempted connection could
        // raise the count to 2.
        EXPECT_EQ(server.served(), c.fetched ? 2 : 1);
    }
}

TEST(RemoteConfigFetcher, FailuresAndNoAddress) {
    engine::Engine eng;
    {
        // Status 200 with a body that does not parse: the transfer works and the fetch must still
        // count as a failure.
        TinyHttpServer server("not json");
        auto fetcher = std::make_shared<platform::RemoteConfigFetcher>(server.url(), 5);
        bool done = false;
        fetcher->Fetch(0, [&] { done = true; });
        ASSERT_TRUE(PumpUntil(eng, [&] { return done; }));
        EXPECT_EQ(fetcher->LastFetchStatus(), platform::FetchStatus::Failure);
    }
    // With no address configured the check still has to call back, with some status other than
    // Available, or the game would wait for it.
    auto none = std::make_shared<platform::RemoteConfigFetcher>("", 5);
    std::optional<platform::DependencyStatus> status;
    none->CheckAndFixDependencies([&](platform::DependencyStatus s) { status = s; });
    ASSERT_TRUE(PumpUntil(eng, [&] { return status.has_value(); }));
    EXPECT_NE(*status, platform::DependencyStatus::Available);

    TempFolder folder("remote");
    auto file = folder / "config.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // fetch. Here the values sit under "entries", whereas the server's documents above have them
    // at the top level; both forms are read.
    std::ofstream(file) << R"({"entries": {"time_watchads": 12}})";
    auto local = std::make_shared<platform::RemoteConfigFetcher>(file.string(), 5);
    bool done = false;
    local->Fetch(0, [&] { done = true; });
    ASSERT_TRUE(PumpUntil(eng, [&] { return done; }));
    local->Activate();
    EXPECT_EQ(local->GetValue("time_watchads"), "12");
}

// A server that takes the connection and never answers, a FIFO with no writer, a document
// whose number does not fit a signed 64-bit one: no fetch ever holds up the game or its quit,
// and a number is never folded into another.
TEST(RemoteConfigFetcher, NothingWaitsForAFetchThatDoesNotEnd) {
    engine::Engine eng;
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    ::listen(silent, 4);  // connections complete in the backlog; nobody ever reads them
    {
        // The 60-second timeout is far above the 5-second bound checked below, so a destructor
        // that waited for the transfer to time out would be caught.
        auto fetcher = std::make_shared<platform::RemoteConfigFetcher>(
            "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/config.json", 60);
        fetcher->Fetch(0, [] { ADD_FAILURE() << "an abandoned fetch completed"; });
        // Gives the fetch time to connect and start waiting for an answer, so that the reset meets
        // it in progress.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto before = std::chrono::steady_clock::now();
        fetcher.reset();  // as at quit
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    }
    // A completion left queued for the dropped fetcher would run in these frames and reach the
    // ADD_FAILURE above.
    eng.RunFrames(2);
    ::close(silent);

    TempFolder folder("remote-fifo");
    const auto fifo = folder / "config.json";
    // Opening a FIFO for reading normally blocks until a writer appears; the fetch must end as a
    // failure instead.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto local = std::make_shared<platform::RemoteConfigFetcher>("file://" + fifo.string(), 5);
    bool done = false;
    local->Fetch(0, [&] { done = true; });
    ASSERT_TRUE(PumpUntil(eng, [&] { return done; }));
    EXPECT_EQ(local->LastFetchStatus(), platform::FetchStatus::Failure);

    // 18446744073709551615 is 2^64 - 1 and would turn into -1 if read as signed.
    // 9223372036854775807 is the largest signed value and would be rounded up by a trip through
    // double.
    auto values = platform::RemoteConfigFetcher::ParseDocument(
        R"({"time_watchads": 18446744073709551615, "small": -3, "big": 9223372036854775807})");
    ASSERT_TRUE(values);
    EXPECT_EQ((*values)["time_watchads"], "18446744073709551615");
    EXPECT_EQ((*values)["small"], "-3");
    EXPECT_EQ((*values)["big"], "9223372036854775807");
}

TEST(NotificationStore, ScheduleSurvivesARestartAndCancelRemovesAll) {
    engine::Engine eng;
    TempFolder folder("notify");
    const fs::path& dir = folder.path();
    // A fixed time, 20000 days after the epoch, so what is due depends on the times passed in and
    // not on when the test runs.
    const auto t0 = std::chrono::system_clock::time_point(std::chrono::hours(480000));
    {
        platform::PersistentNotificationScheduler s(dir);
        s.SendNotification({"Hey You,", "one", t0 + std::chrono::hours(24)}, "tile_notification_channel");
        s.SendNotification({"We miss you", "two", t0 + std::chrono::hours(168)}, "tile_notification_channel");
    }
    // The first scheduler is gone by now; the folder is all that links the two.
    platform::PersistentNotificationScheduler again(dir);
    ASSERT_EQ(again.Pending().size(), 2u);
    // 25 hours lies after the first reminder's 24 and before the second's 168. Taking a due
    // reminder also removes it, which leaves one pending.
    auto due = again.TakeDue(t0 + std::chrono::hours(25));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].notification.Text, "one");
    EXPECT_EQ(again.Pending().size(), 1u);
    again.CancelAllNotifications();
    // Reads the folder afresh, so the cancel must have reached the disk and not just the list in
    // memory.
    EXPECT_TRUE(platform::PersistentNotificationScheduler(dir).Pending().empty());
}

// A schedule written by hand or damaged: a field of the wrong type or out of range never stops
// the launch; its reminder is left out and the well-formed ones stay.
TEST(NotificationStore, WrongTypedFieldsLeaveOutTheirReminderOnly) {
    engine::Engine eng;
    const std::string good = R"({"id": 4, "title": "Hey You,", "text": "kept", "fireTime": 1900000000,
                                 "channel": "tile_notification_channel", "shown": false})";
    struct Case {
        const char* name;
        std::string text;
        std::size_t kept;
    };
    // The damage stands before the good reminder, so a loader that gave up at the first bad field
    // would lose it and fail the count.
    const std::vector<Case> cases = {
        {"nextId null", R"({"nextId": null, "notifications": [)" + good + "]}", 1},
        {"nextId a text", R"({"nextId": "7", "notifications": [)" + good + "]}", 1},
        {"nextId huge", R"({"nextId": 18446744073709551615, "notifications": [)" + good + "]}", 1},
        {"title a number", R"({"nextId": 9, "notifications": [{"title": 5}, )" + good + "]}", 1},
        {"fireTime a word", R"({"notifications": [{"fireTime": "soon"}, )" + good + "]}", 1},
        {"fireTime beyond the clock", R"({"notifications": [{"fireTime": 9223372036854775807}, )" + good + "]}", 1},
        {"fireTime negative", R"({"notifications": [{"fireTime": -5}, )" + good + "]}", 1},
        {"fireTime a fraction", R"({"notifications": [{"fireTime": 1.5e300}, )" + good + "]}", 1},
        {"shown a number", R"({"notifications": [{"shown": 1}, )" + good + "]}", 1},
        {"entry not an object", R"({"notifications": [3, )" + good + "]}", 1},
        {"list not a list", R"({"nextId": 2, "notifications": {"a": 1}})", 0},
        {"not JSON", "{\"nextId\": ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dirFolder("notify-types");
        const fs::path& dir = dirFolder.path();
        std::ofstream(dir / "notifications.json") << c.text;
        platform::PersistentNotificationScheduler s(dir);
        auto pending = s.Pending();
        ASSERT_EQ(pending.size(), c.kept);
        if (c.kept) {
            EXPECT_EQ(pending[0].notification.Text, "kept");
        }
        // New reminders never reuse a kept one's identifier.
        const int id = s.SendNotification({"We miss you", "new", std::chrono::system_clock::now()}, "c");
        // The kept reminder has identifier 4. With nextId null, for example, a count restarted at
        // 1 would fail here; with nothing kept, any positive identifier will do.
        EXPECT_GT(id, c.kept ? 4 : 0);
        platform::PersistentNotificationScheduler again(dir);
        // Reading again shows that the damaged file was replaced by a readable one: after "not
        // JSON" it holds 0 + 1 reminders.
        EXPECT_EQ(again.Pending().size(), c.kept + 1);
    }
}

TEST(NotificationStore, ScheduleThatCannotBeReadOrWrittenNeverStopsTheGame) {
    engine::Engine eng;
    TempFolder dirFolder("notify-broken");
    const fs::path& dir = dirFolder.path();
    // A directory under the schedule's own name makes both reading and writing fail, whatever the
    // user's permissions.
    fs::create_directory(dir / "notifications.json");
    platform::PersistentNotificationScheduler s(dir);
    EXPECT_TRUE(s.Pending().empty());
    s.SendNotification({"Hey You,", "one", std::chrono::system_clock::now()}, "c");
    s.CancelAllNotifications();
    // The directory is empty, so a plain std::filesystem::remove during the save or the cancel
    // would have deleted it.
    EXPECT_TRUE(fs::is_directory(dir / "notifications.json"));

    TempFolder fifoFolder("notify-fifo");
    const fs::path& fifo = fifoFolder.path();
    ASSERT_EQ(::mkfifo((fifo / "notifications.json").c_str(), 0600), 0);
    EXPECT_TRUE(platform::PersistentNotificationScheduler(fifo).Pending().empty());  // does not wait for a writer
}

// One rule for what the settings take as a store page and what is opened.
TEST(OpenAddress, OnlyPlainHttpsAddressesTheSettingsAlsoTake) {
    engine::Engine eng;
    struct Case { std::string address; bool ok; };
    const std::string longest = "https://example.com/" + std::string(platform::setting_form::MAX_ADDRESS_LENGTH - 20, 'a');
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.example.tessaro", true},
        {"HTTPS://EXAMPLE.COM/app", true},
        {longest, true},
        {longest + "a", false},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/<b>", false},
        {"https://example.com/\";rm -rf ~", false},
        {"javascript:alert(1)", false},
    };
    // Both functions face the same table, so a change to one of them alone fails here instead of
    // letting the settings take an address that will not open.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::IsOpenableAddress(c.address), c.ok) << c.address;
        EXPECT_EQ(platform::setting_form::IsStorePageUrl(c.address), c.ok) << c.address;
    }
    // Empties the log first, so the single event expected below can only come from OpenAddress.
    engine::ServiceLog::Drain();
    EXPECT_TRUE(platform::OpenAddress("https://example.com/tessaro"));
    auto events = engine::ServiceLog::Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["address"], "https://example.com/tessaro");
}

TEST(RemoteConfigEndToEnd, FetchedValueIsSavedAndInForceAfterARestart) {
    engine::Engine eng;
    // The preferences are shared by the whole process: reset here against earlier tests, and at
    // the end so the fetched value does not leak into later ones.
    tessaro::Preference::ResetForTests();
    TinyHttpServer server(R"({"time_watchads": "30"})");
    auto* root = engine::SceneObject::Create("Root");
    auto* remote = root->AddComponent<tessaro::RemoteConfigController>();
    remote->SetService(std::make_shared<platform::RemoteConfigFetcher>(server.url(), 5));
    // The test calls no fetch itself; the controller starts one as frames run. The exact
    // comparison is sound because 30 has an exact float form.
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
