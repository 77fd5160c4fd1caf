// The tracking collector served over HTTP on this machine: each request is checked by
// TrackingCollector, and every accepted body is appended, as the exact bytes received, as one
// line to the events file before it is answered 200; a body that could not be stored is
// answered 500 and counted apart. Pages served on loopback may post to it from their browser
// (see LoopbackCors); pages from any other origin are refused.
//
// Made to hold under a hostile client on the same machine: one event thread serves every
// connection (a slow client holds no worker), and the connections, the memory of each
// (request line and headers together), their idle time and their whole lifetime are all
// bounded (CollectorLimits), so a valid client is served however many slow, idle or flooding
// connections are open, and memory stays flat. Nothing a client sends can end it. The port is
// held exclusively: a second collector on it is refused, as is a second one on the same file.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/collector/event_file.h"
#include "app/collector/tracking_collector.h"

namespace pw::collector {

struct CollectorLimits {
    // Past this many open connections a new one is closed at once.
    unsigned maxConnections = 256;
    // Bytes a connection may hold for its request line, headers and buffers; more is refused
    // (431) and the connection closed. The body is held apart, up to kMaxBodyBytes.
    std::size_t connectionMemoryBytes = 32 * 1024;
    // A connection silent this long is closed.
    std::chrono::seconds idleTimeout{5};
    // A connection open this long is closed whatever it sends: a client trickling a byte at a
    // time never counts as idle, and this is what ends it.
    std::chrono::milliseconds connectionLifetime{10000};
};

class CollectorServer {
public:
    // Accepted bodies go to `out` (appended, one a line); an empty path keeps none.
    CollectorServer(std::string secret, std::filesystem::path out, CollectorLimits limits = {});
    ~CollectorServer();
    CollectorServer(const CollectorServer&) = delete;
    CollectorServer& operator=(const CollectorServer&) = delete;

    // Opens the events file, binds host:port (port 0: any free one) and serves on a thread of
    // its own. False, with the reason, when the file or the address cannot be had.
    bool Start(const std::string& host, int port, std::string* error = nullptr);
    // Ends serving; open connections are closed. Returns once nothing of it runs.
    void Stop();
    int port() const { return port_; }

    int64_t accepted() const { return accepted_; }
    int64_t refused() const { return refused_; }
    int64_t notStored() const { return notStored_; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::atomic<int64_t> accepted_{0}, refused_{0}, notStored_{0};
};

}  // namespace pw::collector
