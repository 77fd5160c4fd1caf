// Lockstep delivery, as headless runs use it: whatever the server does in wall-clock time (answers
// at once, late, never, or refuses the connection), a request's completion is called in the frame
// after the one it was sent in, and those of one frame in the order they were sent.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/net/http_client.h"
#include "tests/support/loopback_server.h"

namespace pw::test {
namespace {

using std::chrono::milliseconds;

class HttpClientLockstep : public ::testing::Test {
protected:
    void SetUp() override {
        server.server().Get("/after/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(milliseconds(std::stoi(req.matches[1])));  // a slow service
            res.set_content("after " + req.matches[1].str(), "text/plain");
        });
        server.Start();
        HttpClient::Get().set_delivery(HttpClient::Delivery::Lockstep);
        runtime.RunFrames(3);
    }

    struct Delivered {
        int64_t frame = -1;
        HttpResponse response;
    };
    // Sends a GET now and notes the frame its completion runs in.
    void Get(const std::string& url, std::optional<Delivered>& into, double timeoutSeconds = 10.0) {
        HttpClient::Get().SendGet(url, [&](const HttpResponse& r) { into = Delivered{runtime.frameCount(), r}; }, timeoutSeconds);
    }

    Runtime runtime;
    LoopbackServer server;
    SilentServer silent;
};

TEST_F(HttpClientLockstep, EveryOutcomeLandsInTheFrameAfterTheRequest) {
    const struct {
        const char* name;
        std::string url;
        double timeout;
        std::string body;   // of an answer
        std::string error;  // the start of the error text when none came
    } cases[] = {
        {"at once", server.Url("/after/0"), 10.0, "after 0", ""},
        {"late", server.Url("/after/300"), 10.0, "after 300", ""},
        {"never", silent.Url("/json"), 0.5, "", "timed out"},
        {"refused", ClosedPortUrl("/json"), 10.0, "", "could not connect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Delivered> got;
        const int64_t sentIn = runtime.frameCount();
        Get(c.url, got, c.timeout);
        runtime.RunFrames(1);
        ASSERT_TRUE(got.has_value()) << "the frame after the request waited for its outcome";
        EXPECT_EQ(got->frame, sentIn + 1);
        EXPECT_EQ(got->response.body, c.body);
        EXPECT_EQ(got->response.error.rfind(c.error, 0), 0u) << got->response.error;
        EXPECT_EQ(HttpClient::Get().pendingCount(), 0u);
    }
}

TEST_F(HttpClientLockstep, AnswersOfOneFrameArriveInTheOrderTheRequestsWereSent) {
    std::vector<std::string> order;
    for (const char* delay : {"400", "0", "150"}) {  // the first asked answers last
        HttpClient::Get().SendGet(server.Url(std::string("/after/") + delay),
                                  [&](const HttpResponse& r) { order.push_back(r.body); });
    }
    runtime.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"after 400", "after 0", "after 150"}));
}

TEST_F(HttpClientLockstep, ARequestMadeInsideAFrameWaitsForTheNextOne) {
    // Sent by a completion, in the delivery step of the frame after the first request.
    std::optional<Delivered> first, second;
    HttpClient::Get().SendGet(server.Url("/after/0"), [&](const HttpResponse& r) {
        first = Delivered{runtime.frameCount(), r};
        Get(server.Url("/after/0"), second);
    });
    const int64_t sentIn = runtime.frameCount();
    runtime.RunFrames(1);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(second.has_value()) << "not in the frame it was sent in";
    runtime.RunFrames(1);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->frame, sentIn + 2);
    EXPECT_EQ(second->response.body, "after 0");
}

// Sent by game code in its per-frame step: a refused connection fails within microseconds, before
// that frame's delivery step, and is still held for the next frame, every time.
TEST_F(HttpClientLockstep, AQuickFailureOfARequestSentInAnUpdateStillWaitsForTheNextFrame) {
    struct Asker : Component {
        std::string url;
        std::vector<std::pair<int64_t, int64_t>> sentAndDelivered;
        void Update() override {
            const int64_t sent = Runtime::Current().frameCount();
            const size_t at = sentAndDelivered.size();
            sentAndDelivered.emplace_back(sent, -1);
            HttpClient::Get().SendGet(url, [this, at](const HttpResponse&) {
                sentAndDelivered[at].second = Runtime::Current().frameCount();
            });
        }
    };
    auto& asker = GameObject::Create("Asker").AddComponent<Asker>();
    asker.url = ClosedPortUrl("/json");
    runtime.RunFrames(30);
    asker.set_enabled(false);
    runtime.RunFrames(1);
    ASSERT_GE(asker.sentAndDelivered.size(), 29u);
    for (const auto& [sent, delivered] : asker.sentAndDelivered) EXPECT_EQ(delivered, sent + 1) << "sent in frame " << sent;
}

TEST_F(HttpClientLockstep, ACancelledRequestHoldsNoFrameAndNeverCallsBack) {
    bool called = false;
    const auto id = HttpClient::Get().SendGet(silent.Url("/json"), [&](const HttpResponse&) { called = true; }, 600.0);
    std::optional<Delivered> other;
    Get(server.Url("/after/0"), other);
    HttpClient::Get().Cancel(id);
    runtime.RunFrames(2);  // would stand for ten minutes waiting for the silent server
    EXPECT_FALSE(called);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->response.body, "after 0");
}

// A request whose answer nothing in the game reads (a tracking post) never holds a frame, even
// when its server never answers; the others keep their lockstep, and its own completion still
// runs once its outcome is in.
TEST_F(HttpClientLockstep, AnAnswerNothingReadsHoldsNoFrame) {
    std::optional<Delivered> ignored, quickIgnored, read;
    auto unread = [&](const std::string& url, std::optional<Delivered>& into, double timeout) {
        HttpRequest r;
        r.url = url;
        r.totalTimeoutSeconds = timeout;
        r.gameReadsAnswer = false;
        HttpClient::Get().Send(std::move(r), [&](const HttpResponse& a) { into = Delivered{runtime.frameCount(), a}; });
    };
    unread(silent.Url("/json"), ignored, 600.0);  // would hold the next frame for ten minutes
    const int64_t sentIn = runtime.frameCount();
    Get(server.Url("/after/100"), read);
    runtime.RunFrames(3);
    EXPECT_FALSE(ignored.has_value());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->frame, sentIn + 1) << "the answer the game reads keeps its frame";
    EXPECT_EQ(read->response.body, "after 100");

    unread(server.Url("/after/0"), quickIgnored, 10.0);
    EXPECT_TRUE(RunFramesUntil(runtime, [&] { return quickIgnored.has_value(); }));
    EXPECT_EQ(quickIgnored->response.body, "after 0");
    EXPECT_FALSE(ignored.has_value());
}

TEST_F(HttpClientLockstep, SwitchedBackToLiveAnswersArriveWhenTheyCome) {
    HttpClient::Get().set_delivery(HttpClient::Delivery::Live);
    std::optional<Delivered> got;
    Get(silent.Url("/json"), got, 1.0);
    runtime.RunFrames(1);
    EXPECT_FALSE(got.has_value()) << "a live frame never waits for the network";
    EXPECT_TRUE(RunFramesUntil(runtime, [&] { return got.has_value(); }));
    EXPECT_EQ(got->response.error.rfind("timed out", 0), 0u) << got->response.error;
}

}  // namespace
}  // namespace pw::test
