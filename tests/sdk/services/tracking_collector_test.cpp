// The tracking collector: which requests it accepts (the right key id and signature over the
// exact body, a body with characters outside ASCII signed as '?') and which it refuses, with
// what status; served on loopback, accepted events land in the file in order, a wrong secret
// is refused every time, and malformed or oversized requests leave it serving.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sdk/attribution/orvane_tracking.h"
#include "sdk/attribution/ov_api_helpers.h"
#include "sdk/services/tracking_collector.h"

namespace pw {
namespace {

using services::TrackingCollector;
using services::TrackingCollectorServer;

// The wrong secret used in these tests is also 16 characters long, so its refusal does not hang on
// length.
constexpr const char* kSecret = "Qm2tM9gW0fHv1cTy";

// Only the event and its value vary, so equal arguments give equal text. The tests rely on this
// when they compare lines of the file with a body built anew.
std::string BodyText(const std::string& evt, const std::string& value = "v") {
    return OrvaneTracking{"idfa", "com.popworks.game", "1", "Linux", "1.0", {Metrics{evt, value, "1766550000"}}}.ToJson();
}
// The signature belongs to this one body: a header made for one text is refused with another.
std::string Auth(const std::string& secret, const std::string& body) {
    return "hmac " + OVAPIHelpers::KeyId(secret) + " " + OVAPIHelpers::CreateToken(secret, body);
}

TEST(TrackingCollector, AcceptsOnlyTheRightSignatureOverTheExactBody) {
    const TrackingCollector collector(kSecret);
    const std::string body = BodyText("Complete", "Level 3120");
    // One two-byte and one four-byte UTF-8 character, so both the event and the value leave ASCII.
    const std::string unicode = BodyText("caf\xC3\xA9", "\xF0\x9F\x8D\xBF");
    std::string changed = body;
    // Replaces one character and keeps the length, so only the signature can tell the two bodies
    // apart.
    changed[changed.size() - 3] = '9';
    const std::string good = Auth(kSecret, body);
    const std::string keyOnly = "hmac " + OVAPIHelpers::KeyId(kSecret);
    struct Case {
        const char* name;
        std::string method, path, authorization, body;
        int status;
    };
    // The expected codes also fix the order of the checks. The oversized body comes with a
    // signature that does not fit it and still gets 413, so size is checked before the signature.
    // Bad content gets 400 only when it is signed correctly; unsigned or wrongly signed requests
    // get 401.
    const std::vector<Case> cases = {
        {"right", "POST", "/v1/tracking", good, body, 200},
        {"non-ASCII body signed as '?'", "POST", "/v1/tracking", Auth(kSecret, unicode), unicode, 200},
        {"one character changed", "POST", "/v1/tracking", good, changed, 401},
        {"other secret", "POST", "/v1/tracking", Auth("wrongwrongwrong!", body), body, 401},
        {"right key id, other signature", "POST", "/v1/tracking",
         keyOnly + " " + OVAPIHelpers::CreateToken("wrongwrongwrong!", body), body, 401},
        {"no authorization", "POST", "/v1/tracking", "", body, 401},
        {"other scheme", "POST", "/v1/tracking", "Bearer " + good.substr(5), body, 401},
        {"key id alone", "POST", "/v1/tracking", keyOnly, body, 401},
        {"extra part", "POST", "/v1/tracking", good + " x", body, 401},
        {"signed, not a tracking body", "POST", "/v1/tracking", Auth(kSecret, "[1,2]"), "[1,2]", 400},
        {"signed, invalid JSON", "POST", "/v1/tracking", Auth(kSecret, "{\"a\":"), "{\"a\":", 400},
        {"other path", "POST", "/v2/tracking", good, body, 404},
        {"GET", "GET", "/v1/tracking", good, body, 405},
        {"too large", "POST", "/v1/tracking", good, std::string(TrackingCollector::kMaxBodyBytes + 1, 'x'), 413},
    };
    for (const Case& c : cases) {
        const auto verdict = collector.Check(c.method, c.path, c.authorization, c.body);
        EXPECT_EQ(verdict.status, c.status) << c.name << ": " << verdict.reason;
        // The verdict hands over a body only with a 200, so a caller cannot store a refused event
        // by mistake.
        EXPECT_EQ(verdict.body.has_value(), c.status == 200) << c.name;
        // The reason must not contain the secret, whatever the outcome.
        EXPECT_EQ(verdict.reason.find(kSecret), std::string::npos);
    }
}

// Gives each test its own folder, named after the process and the test, so that runs side by side
// do not write to the same file.
class CollectorServer : public ::testing::Test {
protected:
    CollectorServer() {
        dir = std::filesystem::temp_directory_path() /
              ("pw-collector-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process ids are reused, so a folder left by an earlier run is emptied first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        out = dir / "events.jsonl";
    }
    ~CollectorServer() override { std::filesystem::remove_all(dir); }
    // Reads the file afresh on each call; a file that does not exist gives an empty list.
    std::vector<std::string> Lines() const {
        std::ifstream in(out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    int Post(httplib::Client& client, const std::string& secret, const std::string& body) {
        const auto result = client.Post("/v1/tracking", {{"Authorization", Auth(secret, body)}}, body, "application/json");
        // -1 stands for no answer at all, a value that no HTTP status can equal.
        return result ? result->status : -1;
    }
    std::filesystem::path dir, out;
};

TEST_F(CollectorServer, KeepsAcceptedEventsInOrderAndRefusesAWrongSecret) {
    TrackingCollectorServer server(kSecret, out);
    std::string error;
    ASSERT_TRUE(server.Start("127.0.0.1", 0, &error)) << error;
    httplib::Client client("127.0.0.1", server.port());
    std::vector<std::string> sent;
    // Good and wrongly signed posts alternate, so a refusal that disturbed the next good event or
    // slipped into the file would show.
    for (int i = 0; i < 5; ++i) {
        sent.push_back(BodyText("evt" + std::to_string(i)));
        EXPECT_EQ(Post(client, kSecret, sent.back()), 200);
        EXPECT_EQ(Post(client, "wrongwrongwrong!", BodyText("lost" + std::to_string(i))), 401);
    }
    EXPECT_EQ(server.accepted(), 5);
    EXPECT_EQ(server.refused(), 5);
    // Read while the server is still running, so an event must have reached the file by the time
    // its 200 arrives. Each line has to equal the sent body character for character.
    EXPECT_EQ(Lines(), sent);
}

// Garbage on the socket, an oversized body and a cut-off request each get their answer (or a
// closed connection); a proper request afterwards is served as before.
TEST_F(CollectorServer, MalformedRequestsLeaveItServing) {
    TrackingCollectorServer server(kSecret, out);
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    httplib::Client client("127.0.0.1", server.port());
    // Limits the wait for an answer to two seconds, so a stuck server fails the test instead of
    // hanging it.
    client.set_read_timeout(2, 0);
    // Twice the limit, with a header of the right shape but no valid key. The size decides the
    // answer.
    const auto big = client.Post("/v1/tracking", {{"Authorization", "hmac a b"}},
                                 std::string(TrackingCollector::kMaxBodyBytes * 2, '{'), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    // In turn: bytes that are not HTTP, headers that never end, a Content-Length too large for 64
    // bits, and a body of 3 bytes where 10 were announced. They go through a raw socket because
    // the HTTP client would not send such requests.
    for (const std::string& raw : {std::string("\x01\x02garbage\r\n\r\n"), std::string("POST /v1/tracking HTTP/1.1\r\n"),
                                  std::string("POST /v1/tracking HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n"),
                                  std::string("POST /v1/tracking HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc")}) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(server.port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(send(fd, raw.data(), raw.size(), 0), static_cast<ssize_t>(raw.size()));
        // Closes only the sending side. The server sees that nothing more will come and need not
        // wait for the missing bytes, while its answer can still be read.
        shutdown(fd, SHUT_WR);
        char buffer[256];
        // Reads until the server closes (0) or the connection breaks (-1). What the answer says
        // does not matter here, only that the exchange ends.
        while (recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
        close(fd);
    }
    EXPECT_EQ(Post(client, kSecret, BodyText("after")), 200);
    // Exactly one line: nothing from the oversized or broken requests reached the file.
    EXPECT_EQ(Lines(), std::vector<std::string>{BodyText("after")});
}

TEST_F(CollectorServer, StartFailsClearly) {
    // The parent folder does not exist and Start does not create it, so opening the file fails.
    TrackingCollectorServer unwritable(kSecret, dir / "missing-folder" / "events.jsonl");
    std::string error;
    EXPECT_FALSE(unwritable.Start("127.0.0.1", 0, &error));
    // The error has to name the file, so that whoever starts the collector knows which path to
    // mend.
    EXPECT_NE(error.find("events.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace pw
