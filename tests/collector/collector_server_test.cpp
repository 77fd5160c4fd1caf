// The collector served on loopback: accepted events land in the file in order as the very bytes
// received; a wrong secret is refused every time; malformed or oversized requests leave it
// serving. What it refuses at start (a port or a file another collector holds, a FIFO, a folder
// that is not there), what a failed write does (500, counted, no half line), and the bounds that
// hold it up under a hostile client: a flood of headers, a client trickling bytes, idle sockets.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/collector/collector_server.h"
#include "sdk/attribution/orvane_tracking.h"
#include "sdk/attribution/ov_api_helpers.h"

namespace pw {
namespace {

using collector::CollectorLimits;
using collector::CollectorServer;
using collector::EventFile;
using collector::TrackingCollector;

constexpr const char* kSecret = "Qm7vT2kX9pLw4rZc";

std::string BodyText(const std::string& evt, const std::string& value = "v") {
    return OrvaneTracking{"idfa", "com.popworks.game", "1", "Linux", "1.0", {Metrics{evt, value, "1766550000"}}}.ToJson();
}
std::string Auth(const std::string& secret, const std::string& body) {
    return "hmac " + OVAPIHelpers::KeyId(secret) + " " + OVAPIHelpers::CreateToken(secret, body);
}

// A raw connection to the server, for clients no HTTP library would be.
class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    // False once the server has closed its end (or reset it).
    bool Send(const std::string& bytes) { return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()); }
    void EndSending() { shutdown(fd_, SHUT_WR); }
    // Everything the server sends until it closes, or until `limit` passes.
    std::string ReadAll(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::string text;
        const auto end = std::chrono::steady_clock::now() + limit;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closed_ = true;
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }
    bool closedByServer() const { return closed_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
};

class CollectorServerTest : public ::testing::Test {
protected:
    CollectorServerTest() {
        dir = std::filesystem::temp_directory_path() /
              ("pw-collector-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        out = dir / "events.jsonl";
    }
    ~CollectorServerTest() override { std::filesystem::remove_all(dir); }
    std::vector<std::string> Lines() const {
        std::ifstream in(out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static int Post(httplib::Client& client, const std::string& secret, const std::string& body) {
        const auto result = client.Post("/v1/tracking", {{"Authorization", Auth(secret, body)}}, body, "application/json");
        return result ? result->status : -1;
    }
    std::filesystem::path dir, out;
};

TEST_F(CollectorServerTest, KeepsTheExactBytesOfAcceptedEventsInOrderAndRefusesAWrongSecret) {
    CollectorServer server(kSecret, out);
    std::string error;
    ASSERT_TRUE(server.Start("127.0.0.1", 0, &error)) << error;
    httplib::Client client("127.0.0.1", server.port());
    std::vector<std::string> sent;
    for (int i = 0; i < 3; ++i) {
        sent.push_back(BodyText("evt" + std::to_string(i)));
        EXPECT_EQ(Post(client, kSecret, sent.back()), 200);
        EXPECT_EQ(Post(client, "wrongwrongwrong!", BodyText("lost" + std::to_string(i))), 401);
    }
    // Signed bodies that read back as a tracking body but are not the game's own text: stored
    // as they came, never re-written (a field added, a key twice, another order).
    for (std::string body : {R"({"idfa":"a","bundle_id":"b","session_id":"c","os":"d","build":"e","metrics":[{"evt":"x","value":"1","ts":"2"}],"extra":"kept"})",
                             R"({"metrics":[{"ts":"2","value":"1","evt":"x"}],"idfa":"a","idfa":"twice","bundle_id":"b","session_id":"c","os":"d","build":"e"})"}) {
        sent.push_back(body);
        EXPECT_EQ(Post(client, kSecret, body), 200) << body;
    }
    server.Stop();
    EXPECT_EQ(server.accepted(), 5);
    EXPECT_EQ(server.refused(), 3);
    EXPECT_EQ(Lines(), sent);
}

// Garbage on the socket, an oversized body (announced or chunked) and a cut-off request each
// get their answer or a closed connection; a proper request afterwards is served as before.
TEST_F(CollectorServerTest, MalformedRequestsLeaveItServing) {
    CollectorServer server(kSecret, out);
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(5, 0);
    const auto big = client.Post("/v1/tracking", {{"Authorization", "hmac a b"}},
                                 std::string(TrackingCollector::kMaxBodyBytes * 2, '{'), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    std::string chunked = "POST /v1/tracking HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 20; ++i) chunked += "1000\r\n" + std::string(0x1000, '{') + "\r\n";
    chunked += "0\r\n\r\n";
    for (const std::string& raw : {chunked, std::string("\x01\x02garbage\r\n\r\n"), std::string("POST /v1/tracking HTTP/1.1\r\n"),
                                   std::string("POST /v1/tracking HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n"),
                                   std::string("POST /v1/tracking HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc")}) {
        RawClient raw_client(server.port());
        ASSERT_TRUE(raw_client.connected());
        raw_client.Send(raw);
        raw_client.EndSending();
        const std::string answer = raw_client.ReadAll();
        if (raw == chunked) {
            EXPECT_NE(answer.find(" 413 "), std::string::npos) << answer;
        }
    }
    EXPECT_EQ(Post(client, kSecret, BodyText("after")), 200);
    server.Stop();
    EXPECT_EQ(Lines(), std::vector<std::string>{BodyText("after")});
}

TEST_F(CollectorServerTest, RefusesAPortOrFileInUseAFifoAndAMissingFolder) {
    CollectorServer first(kSecret, out);
    ASSERT_TRUE(first.Start("127.0.0.1", 0));
    const std::filesystem::path fifo = dir / "events.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::filesystem::path out;
        int port;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"the same port", dir / "other.jsonl", first.port(), "in use"},
        {"the same file", out, 0, "in use by another collector"},
        {"a FIFO", fifo, 0, "FIFO"},
        {"a missing folder", dir / "missing-folder" / "events.jsonl", 0, "events.jsonl"},
    };
    for (const Case& c : cases) {
        CollectorServer second(kSecret, c.out);
        std::string error;
        EXPECT_FALSE(second.Start("127.0.0.1", c.port, &error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    // The first one is untouched by all that.
    httplib::Client client("127.0.0.1", first.port());
    EXPECT_EQ(Post(client, kSecret, BodyText("still")), 200);
}

// A body that cannot be stored is not acknowledged: 500, counted apart, and nothing of it kept.
TEST_F(CollectorServerTest, AnEventNotStoredIsA500) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    CollectorServer server(kSecret, "/dev/full");
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    httplib::Client client("127.0.0.1", server.port());
    EXPECT_EQ(Post(client, kSecret, BodyText("lost")), 500);
    EXPECT_EQ(Post(client, "wrongwrongwrong!", BodyText("refused")), 401);
    server.Stop();
    EXPECT_EQ(server.accepted(), 0);
    EXPECT_EQ(server.notStored(), 1);
    EXPECT_EQ(server.refused(), 1);
}

// A write cut short by a file-size limit leaves the file as it was before the line: whole lines
// only, the failure reported.
TEST_F(CollectorServerTest, ALineIsNeverTorn) {
    EventFile file;
    std::string error;
    ASSERT_TRUE(file.Open(out, &error)) << error;
    const std::string first = BodyText("first");
    ASSERT_TRUE(file.Append(first, &error)) << error;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = first.size() + 1 + 20;  // room for 20 bytes of the next line
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool stored = file.Append(BodyText("second, longer than the room left"), &error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(stored);
    EXPECT_NE(error.find("write failed"), std::string::npos) << error;
    EXPECT_EQ(Lines(), std::vector<std::string>{first});
    EXPECT_EQ(std::filesystem::file_size(out), first.size() + 1);
}

// Tight limits, so the bounds show in a short test.
CollectorLimits TightLimits() {
    CollectorLimits limits;
    limits.maxConnections = 64;
    limits.connectionMemoryBytes = 16 * 1024;
    limits.idleTimeout = std::chrono::seconds(1);
    limits.connectionLifetime = std::chrono::milliseconds(1500);
    return limits;
}

// Endless headers: the connection is closed once its memory is spent, long before the flood ends.
TEST_F(CollectorServerTest, AHeaderFloodIsCutOff) {
    CollectorServer server(kSecret, out, TightLimits());
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    RawClient flood(server.port());
    ASSERT_TRUE(flood.connected());
    bool open = flood.Send("POST /v1/tracking HTTP/1.1\r\nHost: x\r\n");
    size_t sent = 0;
    const std::string header = "X-Flood: " + std::string(90, 'a') + "\r\n";
    for (int i = 0; open && i < 200000; ++i) {  // 20 MB at most
        open = flood.Send(header);
        sent += header.size();
    }
    EXPECT_FALSE(open) << "20 MB of headers were taken in";
    EXPECT_LT(sent, 8u << 20);  // the socket buffers' worth, not the flood
    httplib::Client client("127.0.0.1", server.port());
    EXPECT_EQ(Post(client, kSecret, BodyText("after the flood")), 200);
}

// A client that keeps sending a byte now and then is never idle; its connection's lifetime ends it.
TEST_F(CollectorServerTest, ATricklingClientIsCutAtTheConnectionLifetime) {
    CollectorServer server(kSecret, out, TightLimits());
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    RawClient slow(server.port());
    ASSERT_TRUE(slow.connected());
    const std::string request = "POST /v1/tracking HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(10000, 'a');
    const auto start = std::chrono::steady_clock::now();
    bool open = true;
    for (size_t i = 0; open && i < request.size() && std::chrono::steady_clock::now() - start < std::chrono::seconds(30); ++i) {
        open = slow.Send(request.substr(i, 1));
        poll(nullptr, 0, 100);  // a byte every 0.1 s: well inside the idle timeout
    }
    EXPECT_FALSE(open) << "still open after 30 s of trickling";
}

// Idle sockets and tricklers in numbers (more than a worker pool would have threads) do not
// keep a valid client from being served.
TEST_F(CollectorServerTest, IdleAndSlowClientsDoNotStarveAValidOne) {
    CollectorServer server(kSecret, out, TightLimits());
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    std::vector<std::unique_ptr<RawClient>> crowd;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(std::make_unique<RawClient>(server.port()));
        if (i % 2) crowd.back()->Send("POST /v1/tracking HTTP/1.1\r\nHo");
    }
    httplib::Client client("127.0.0.1", server.port());
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(5, 0);
    EXPECT_EQ(Post(client, kSecret, BodyText("served")), 200);
    server.Stop();
    EXPECT_EQ(Lines(), std::vector<std::string>{BodyText("served")});
}

}  // namespace
}  // namespace pw
