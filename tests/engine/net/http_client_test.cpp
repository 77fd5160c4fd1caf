// The HTTP client against servers on the loopback interface: what is sent, what comes back,
// timeouts and redirects, and that completions run on the main thread inside a frame only.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/http_client.h"
#include "tests/support/loopback_server.h"

namespace pw::test {
namespace {

// Checks HTTP exchanges end to end: real requests go to a server on the loopback interface, and
// the tests look at what the completions receive. The fixture sets up the routes and then starts
// the server. Most tests fill in an HttpRequest and hand it to Exchange, which sends it and runs
// frames until the completion has stored the response. Tests about timing, threads or cancelling
// send for themselves, because they must look between sending and delivery. The shutdown test
// stands outside the fixture so that it can end its own Runtime early.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("hello there", "text/plain");
        });
        s.Get("/echo-headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Token") + "|" + req.get_header_value("Accept"), "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // Each hop redirects to the number below it, so /hop/3 takes three redirects (to 2, 1 and
        // 0) before it answers "arrived". The pattern admits digits only, so stoi always has a
        // number to read.
        s.Get("/hop/(\\d+)", [this](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect(server.Url("/hop/" + std::to_string(left - 1)));
            }
        });
        // Redirects to itself without end, so only the client's own limit can finish the request.
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/large", [this](const httplib::Request&, httplib::Response& res) { res.set_content(large, "text/plain"); });
        large.resize(6u << 20);
        // The letters repeat every 23 bytes, which divides no power of two. A lost or doubled
        // block of, say, 16384 bytes shifts the pattern by 8 letters and shows up in the
        // comparison.
        for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 23);
        // Started last, because handlers run on the server's threads and read the routes and the
        // large body set up above.
        server.Start();
    }

    // Sends the request and runs frames until its completion was called.
    HttpResponse Exchange(HttpRequest request) {
        std::optional<HttpResponse> got;
        HttpClient::Get().Send(std::move(request), [&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(RunFramesUntil(runtime, [&] { return got.has_value(); })) << "no completion";
        // When no completion came, the failure is already recorded above and the caller gets a
        // default response instead of reading an empty optional.
        return got.value_or(HttpResponse{});
    }

    Runtime runtime;
    LoopbackServer server;
    std::string large;
};

TEST_F(HttpClientTest, AnswersCarryStatusBodyAndHeadersWhatTheServerSaid) {
    struct Case {
        const char* name;
        HttpRequest request;
        long status;
        std::string body;
    };
    auto get = [&](const char* path, HttpHeaders headers = {}) {
        HttpRequest r;
        r.url = server.Url(path);
        r.headers = std::move(headers);
        return r;
    };
    HttpRequest post = get("/echo", {{"Content-Type", "application/json"}});
    post.method = "POST";
    post.body = R"({"event":"pop"})";
    const Case cases[] = {
        {"plain GET", get("/hello"), 200, "hello there"},
        {"headers reach the server", get("/echo-headers", {{"X-Token", "abc"}, {"Accept", "text/csv"}}), 200, "abc|text/csv"},
        {"POST body and its content type", post, 200, R"(application/json|{"event":"pop"})"},
        {"a 404 is an answer", get("/missing"), 404, "no such thing"},
        {"a 500 is an answer", get("/broken"), 500, ""},
        {"redirects within the limit are followed", get("/hop/3"), 200, "arrived"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse r = Exchange(c.request);
        // Holds for the 404 and 500 rows too: ok() says that an answer came, not that its status
        // was a success.
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
    }
    // The server sends X-Answer; header names are case-insensitive in HTTP, so the lower-case
    // lookup must find it.
    EXPECT_EQ(Exchange(get("/hello")).Header("x-answer"), "42");
}

TEST_F(HttpClientTest, RedirectsBeyondTheLimitFailAndZeroMeansNotFollowed) {
    HttpRequest looping;
    looping.url = server.Url("/loop");
    looping.maxRedirects = 3;
    const HttpResponse r = Exchange(looping);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("too many redirects"), std::string::npos) << r.error;
    // The server did answer each hop with a redirect, yet a failed request reports no status.
    EXPECT_EQ(r.status, 0);

    // Not followed is a failure saying so, as in a page, where the browser hides the answer.
    HttpRequest once;
    once.url = server.Url("/hop/1");
    once.maxRedirects = 0;
    const HttpResponse unfollowed = Exchange(once);
    EXPECT_EQ(unfollowed.error, "redirect not followed (HTTP 302)");
    EXPECT_EQ(unfollowed.status, 0);
    EXPECT_TRUE(unfollowed.body.empty());
    // The same limit of 0 on an address that doesn't redirect: zero forbids following, not
    // answering.
    HttpRequest direct = once;
    direct.url = server.Url("/hello");
    const HttpResponse answered = Exchange(direct);
    EXPECT_TRUE(answered.ok()) << answered.error;
    EXPECT_EQ(answered.status, 200);
}

TEST_F(HttpClientTest, ALargeAnswerArrivesWholeWithinItsRequestsCap) {
    HttpRequest r;
    r.url = server.Url("/large");
    // Exactly the size of the body, 6291456 bytes, so this also checks that the cap is inclusive.
    r.maxAnswerBytes = large.size();
    const HttpResponse got = Exchange(r);
    ASSERT_TRUE(got.ok()) << got.error;
    EXPECT_EQ(got.body.size(), large.size());
    // Compared as a bool so that a mismatch doesn't print two bodies of six megabytes.
    EXPECT_TRUE(got.body == large);
}

TEST_F(HttpClientTest, ASilentServerTimesOutAndNoFrameWaitsForIt) {
    SilentServer silent;
    HttpRequest r;
    r.url = silent.Url("/never");
    r.totalTimeoutSeconds = 0.3;
    std::optional<HttpResponse> got;
    HttpClient::Get().Send(r, [&](const HttpResponse& a) { got = a; });
    // Frames run on while the request hangs; none of them delivers anything.
    runtime.RunFrames(30);
    // A frame that waited for the request would outlast its 0.3 s and deliver the timeout here.
    // The check relies on 30 frames taking less real time than that.
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(HttpClient::Get().pendingCount(), 1u);
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return got.has_value(); }));
    EXPECT_FALSE(got->ok());
    EXPECT_NE(got->error.find("timed out"), std::string::npos) << got->error;
    EXPECT_EQ(HttpClient::Get().pendingCount(), 0u);
}

TEST_F(HttpClientTest, AClosedPortFailsWithoutAnAnswer) {
    HttpRequest r;
    r.url = ClosedPortUrl("/");
    const HttpResponse got = Exchange(r);
    EXPECT_FALSE(got.ok());
    EXPECT_NE(got.error.find("could not connect"), std::string::npos) << got.error;
}

TEST_F(HttpClientTest, OtherSchemesAreRefused) {
    HttpRequest r;
    r.url = "file:///etc/hostname";
    const HttpResponse got = Exchange(r);
    EXPECT_FALSE(got.ok());
    // A body here would mean the local file had been read.
    EXPECT_TRUE(got.body.empty());
}

TEST_F(HttpClientTest, CompletionsRunOnTheMainThreadDuringAFrameOnly) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic so that the count holds even if completions do run on other threads, the case this
    // test looks for.
    std::atomic<int> calls = 0;
    bool offThread = false;
    for (int i = 0; i < 5; ++i) {
        HttpClient::Get().SendGet(server.Url("/hello"), [&](const HttpResponse&) {
            offThread |= std::this_thread::get_id() != mainThread;
            ++calls;
        });
    }
    // An answer that has arrived still waits for the next frame.
    ASSERT_TRUE(HttpClient::Get().WaitForFinished(std::chrono::seconds(10)));
    // No frame has run since the requests were sent, so any call counted by now came from outside
    // one.
    EXPECT_EQ(calls, 0) << "a completion ran outside a frame";
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return calls == 5; }));
    EXPECT_FALSE(offThread);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    bool called = false;
    const auto id = HttpClient::Get().SendGet(server.Url("/hello"), [&](const HttpResponse&) { called = true; });
    HttpClient::Get().Cancel(id);
    // Cancel takes the request off the count at once, without a frame in between.
    EXPECT_EQ(HttpClient::Get().pendingCount(), 0u);
    bool other = false;
    // A second request as a marker: once its completion has run, frames have been delivering
    // answers, so silence from the cancelled one means something.
    HttpClient::Get().SendGet(server.Url("/hello"), [&](const HttpResponse&) { other = true; });
    ASSERT_TRUE(RunFramesUntil(runtime, [&] { return other; }));
    EXPECT_FALSE(called);
}

TEST(HttpClientShutdown, ARuntimeEndsWithRequestsStillHanging) {
    SilentServer silent;
    // Declared outside the block below, so the flag outlives the Runtime and the completions'
    // reference to it stays valid during shutdown.
    bool called = false;
    {
        Runtime runtime;
        for (int i = 0; i < 10; ++i)
            HttpClient::Get().SendGet(silent.Url("/"), [&](const HttpResponse&) { called = true; }, 60.0);
        runtime.RunFrames(3);
    }
    // With a 60 s timeout the requests are still open when the Runtime ends; ending it must not
    // call their completions.
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace pw::test
