// HTTP servers on the loopback interface for tests of code that talks to the network:
// LoopbackServer answers through cpp-httplib on a thread of its own (see silent_server.h for
// the ones that never answer).
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/net/http_client.h"
#include "tests/support/silent_server.h"

namespace pw::test {

class LoopbackServer {
public:
    // One request per connection: a kept-alive connection would hold Stop() for the server's
    // keep-alive timeout.
    LoopbackServer() { server_.set_keep_alive_max_count(1); }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }

    // Call after the routes are set up.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket already listens (connections queue until the thread accepts them), but a
        // stop() before the thread's accept loop has begun would be missed and leave Stop()
        // joining for ever: wait for the loop.
        while (!server_.is_running()) std::this_thread::yield();
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// Runs frames until `done` holds or `limit` of real time has passed waiting for the network.
// Between frames it blocks on the client's out-queue (never a sleep): each frame it runs is one
// in which an answer can be delivered. Returns done().
template <class Done>
bool RunFramesUntil(Runtime& runtime, Done done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    runtime.RunFrames(1);
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return false;
        HttpClient::Get().WaitForFinished(std::chrono::duration_cast<std::chrono::milliseconds>(end - now));
        runtime.RunFrames(1);
    }
    return true;
}

}  // namespace pw::test
