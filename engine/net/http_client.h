// The engine's HTTP client: requests run on a worker thread of their own (the network
// library's multi interface, one handle per request), and their completions are handed to the
// game on the main thread, in the frame step where routines and delayed calls run. Sending
// never waits on the network, and a frame never does either: a request to a server that never
// answers costs a frame only a look at an empty queue.
//
// Every request has connect and total timeouts, no signals, certificate and host verification
// on, http/https only (redirects included) and a bounded number of redirects.
//
// Threading: Send and Cancel are main-thread calls; the worker owns every network handle. Two
// queues under one mutex connect them (new requests in, finished exchanges out). A request
// cancelled or still running when the client goes away never calls its completion.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/runtime_module.h"
#include "engine/net/http_request.h"

namespace pw {

class HttpClient final : public RuntimeModule {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    using RequestId = uint64_t;  // 0 is never handed out

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The runtime's client (made on first use).
    static HttpClient& Get() { return Runtime::Current().Module<HttpClient>(); }

    RequestId Send(HttpRequest request, Completion completion);
    RequestId SendGet(const std::string& url, Completion completion, double totalTimeoutSeconds = 30.0);
    RequestId SendPost(const std::string& url, std::string body, HttpHeaders headers, Completion completion,
                       double totalTimeoutSeconds = 30.0);

    // The completion of that request will not be called. Unknown or finished ids are ignored.
    void Cancel(RequestId id);

    // Requests sent whose completion has not been called (nor cancelled) yet.
    size_t pendingCount() const;

    // Frame step 6: calls the completions of the exchanges finished since the last frame, in the
    // order they finished.
    void DeliverCallbacks() override;

    // Blocks until at least one finished exchange waits for delivery or `limit` has passed; true
    // when one waits. For tests and tools that drive frames until a real server has answered;
    // the game's frame never calls it.
    bool WaitForFinished(std::chrono::milliseconds limit);

    // Blocks until every request sent has finished (its answer waits for delivery) or `limit`
    // has passed; true when all have. For headless runs that must be the same run on any machine
    // under any load: their runner waits before each frame, so every answer lands in the frame
    // after the one that sent it, never a number of frames that depends on the network's speed.
    // The game's window never calls it. (The browser cannot block: there it only tells.)
    bool WaitForAllFinished(std::chrono::milliseconds limit);

    // The platform's side of the client (a worker over libcurl, or the browser's fetch); named
    // here only so that the implementation's callbacks can hold it.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace pw
