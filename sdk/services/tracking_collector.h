// The receiving end of the tracking endpoint, for development and tests: it checks each
// request's key id and signature against the exact body with its own copy of the shared secret,
// refuses a bad one, and keeps the events it accepts. Signing follows OVAPIHelpers, so a body
// with characters outside ASCII checks out the way the sender signed it.
//
// TrackingCollector is the check alone (no I/O; fuzzed). TrackingCollectorServer serves it over
// HTTP on a loopback address by default, appending each accepted body as one JSON line to a
// file; requests are bounded in size and time, and nothing a client sends can end it. Pages
// served on loopback may post to it from their browser (see LoopbackCors); pages from any
// other origin are refused.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "sdk/attribution/orvane_tracking.h"

namespace pw::services {

struct CollectorVerdict {
    int status = 0;          // 200 accepted, 400 not a tracking body, 401 bad key or signature, 403 foreign page, 404, 405
    std::string reason;      // a short text for the response and the log (never the secret)
    std::optional<OrvaneTracking> body;  // when accepted
};

class TrackingCollector {
public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    explicit TrackingCollector(std::string secret);

    CollectorVerdict Check(std::string_view method, std::string_view path, std::string_view authorization,
                           std::string_view body) const;

    // "hmac <key id> <signature>" split in two; nothing for any other shape.
    struct Authorization {
        std::string keyId;
        std::string signature;
    };
    static std::optional<Authorization> ParseAuthorization(std::string_view header);

private:
    std::string secret_;
    std::string keyId_;
};

class TrackingCollectorServer {
public:
    // Accepted bodies go to `out` (appended, one JSON object a line); an empty path keeps none.
    TrackingCollectorServer(std::string secret, std::filesystem::path out);
    ~TrackingCollectorServer();
    TrackingCollectorServer(const TrackingCollectorServer&) = delete;
    TrackingCollectorServer& operator=(const TrackingCollectorServer&) = delete;

    // Binds host:port (port 0: any free one) and serves on a thread of its own. False, with the
    // reason, when the address cannot be bound or the output file cannot be opened.
    bool Start(const std::string& host, int port, std::string* error = nullptr);
    // Blocks until Stop is called from another thread (or a signal handler's thread).
    void Wait();
    void Stop();
    int port() const { return port_; }

    int64_t accepted() const { return accepted_; }
    int64_t refused() const { return refused_; }

private:
    struct Http;
    TrackingCollector collector_;
    std::filesystem::path outPath_;
    std::ofstream out_;
    std::mutex outMutex_;
    std::unique_ptr<Http> http_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int64_t> accepted_{0}, refused_{0};
};

}  // namespace pw::services
