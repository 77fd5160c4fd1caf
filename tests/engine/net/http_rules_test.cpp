// Where the HTTP client lets a request go and what it takes back: the address rule applied to
// the host a URL really names (as the network library parses it), to the first address and to
// every redirect hop; certificates checked (a self-signed server is refused); each request's
// own cap on its answer; timeouts of any size meaning what they say.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <atomic>
#include <optional>

#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "tests/support/loopback_server.h"
#include "tests/support/tls_server.h"

namespace pw::test {
namespace {

TEST(HttpUrl, TheRuleAppliesToTheHostTheUrlReallyNames) {
    struct Case {
        const char* url;
        const char* host;  // nullptr: not an http(s) URL at all
        bool allowed;
    };
    const Case cases[] = {
        {"http://localhost:x@192.0.2.2:9/", "192.0.2.2", false},  // "localhost:x" is a user and password
        {"http://127.0.0.1:80@192.0.2.2/", "192.0.2.2", false},
        {"http://127.0.0.1%2f@192.0.2.2/", "192.0.2.2", false},
        {"http://127.0.0.1.example.org/", "127.0.0.1.example.org", false},
        {"http://127.0.0.256/", "127.0.0.256", false},
        {"http://example.org/", "example.org", false},
        {"http://127.0.0.1:8080/v1/tracking", "127.0.0.1", true},
        {"http://127.1/", "127.0.0.1", true},  // the library's normal form of the address
        {"http://2130706433/", "127.0.0.1", true},
        {"HTTP://LOCALHOST:9/", "localhost", true},
        {"http://[::1]:9/", "[::1]", true},
        {"https://example.org/", "example.org", true},
        {"https://user:pw@192.0.2.2/", "192.0.2.2", true},
        {"ftp://127.0.0.1/", nullptr, false},
        {"file:///etc/hostname", nullptr, false},
        {"127.0.0.1:80", nullptr, false},
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto parts = ParseHttpUrl(c.url);
        ASSERT_EQ(parts.has_value(), c.host != nullptr);
        if (parts) {
            EXPECT_EQ(parts->host, c.host);
        }
        EXPECT_EQ(IsAllowedRequestUrl(c.url), c.allowed);
    }
}

// An IPv4 address of this machine that is not loopback, where a server on all addresses can be
// reached: an address plain http must not go to. Empty when the machine has none.
std::string NonLoopbackAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
        if (!IsLoopbackHost(text)) found = text;
    }
    freeifaddrs(list);
    return found;
}

class HttpRules : public ::testing::Test {
protected:
    HttpResponse Exchange(HttpRequest request) {
        std::optional<HttpResponse> got;
        HttpClient::Get().Send(std::move(request), [&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(RunFramesUntil(runtime, [&] { return got.has_value(); })) << "no completion";
        return got.value_or(HttpResponse{});
    }
    Runtime runtime;
};

// Plain http to an address beyond loopback is refused, first hop or any later one: a loopback
// server's redirect to it re-posts nothing there.
TEST_F(HttpRules, PlainHttpBeyondLoopbackIsRefusedAtEveryHop) {
    const std::string address = NonLoopbackAddress();
    if (address.empty()) GTEST_SKIP() << "this machine has no address beyond loopback";
    std::atomic<int> reached{0};
    httplib::Server outside;
    outside.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_content("got it", "text/plain");
    });
    const int outsidePort = outside.bind_to_any_port("0.0.0.0");
    ASSERT_GT(outsidePort, 0);
    std::thread serving([&] { outside.listen_after_bind(); });
    while (!outside.is_running()) std::this_thread::yield();
    const std::string outsideUrl = "http://" + address + ":" + std::to_string(outsidePort) + "/catch";

    LoopbackServer local;
    local.server().Post("/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 307;  // keeps the method and the body
        res.set_header("Location", outsideUrl);
    });
    local.server().Post("/moved-named", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 307;
        res.set_header("Location", "http://localhost:x@" + address + ":" + std::to_string(outsidePort) + "/catch");
    });
    local.Start();

    for (const std::string& url : {outsideUrl, local.Url("/moved"), local.Url("/moved-named")}) {
        SCOPED_TRACE(url);
        HttpRequest post;
        post.method = "POST";
        post.url = url;
        post.body = "secret-ish";
        const HttpResponse r = Exchange(post);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find("not allowed"), std::string::npos) << r.error;
    }
    EXPECT_EQ(reached, 0);
    outside.stop();
    serving.join();
}

TEST_F(HttpRules, ASelfSignedCertificateIsRefused) {
    TlsServer tls;
    HttpRequest r;
    r.url = tls.Url("/");
    const HttpResponse got = Exchange(r);
    EXPECT_FALSE(got.ok());
    EXPECT_NE(got.error.find("certificate"), std::string::npos) << got.error;
    EXPECT_EQ(tls.handshakesBegun(), 1);
    EXPECT_EQ(tls.requestsRead(), 0) << "the request went to a server nobody vouched for";

    // The same server is sound for a client told to trust its certificate: the refusal above is
    // the certificate check's, not a fault of the server.
    CURL* easy = curl_easy_init();
    const std::string pem = tls.certificatePem();
    curl_blob blob{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
    curl_easy_setopt(easy, CURLOPT_URL, tls.Url("/").c_str());
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
    EXPECT_EQ(curl_easy_perform(easy), CURLE_OK);
    curl_easy_cleanup(easy);
    EXPECT_EQ(tls.requestsRead(), 1);
}

TEST_F(HttpRules, EachRequestCapsItsOwnAnswer) {
    LoopbackServer server;
    const std::string body(5000, 'x');
    server.server().Get("/five-thousand", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
    server.Start();
    for (const size_t cap : {size_t(5000), size_t(4999), size_t(100)}) {
        SCOPED_TRACE(cap);
        HttpRequest r;
        r.url = server.Url("/five-thousand");
        r.maxAnswerBytes = cap;
        const HttpResponse got = Exchange(r);
        EXPECT_EQ(got.ok(), cap >= body.size()) << got.error;
        EXPECT_EQ(got.body.size(), cap >= body.size() ? body.size() : 0u);
        if (cap < body.size()) {
            EXPECT_NE(got.error.find("larger than " + std::to_string(cap)), std::string::npos) << got.error;
        }
    }
}

// Timeouts beyond what the network library's count can hold (1e10 s, 1e30 s) once wrapped round
// into an instant give-up; a NaN or a 0 once meant none at all. Each now waits for an answer
// that takes a moment.
TEST_F(HttpRules, TimeoutsOfAnySizeMeanWhatTheySay) {
    LoopbackServer server;
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content("late", "text/plain");
    });
    server.Start();
    for (const double seconds : {1e10, 1e30, 1e300}) {
        SCOPED_TRACE(seconds);
        HttpRequest r;
        r.url = server.Url("/slow");
        r.totalTimeoutSeconds = seconds;
        r.connectTimeoutSeconds = seconds;
        const HttpResponse got = Exchange(r);
        EXPECT_TRUE(got.ok()) << got.error;
        EXPECT_EQ(got.body, "late");
    }
}

}  // namespace
}  // namespace pw::test
