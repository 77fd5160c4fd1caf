// The engine's HTTP client: requests run on a worker thread of their own (the network
// library's multi interface, one handle per request), and their completions are handed to the
// game on the main thread, in the frame step where routines and delayed calls run. Sending
// never waits on the network, and with live delivery a frame never does either: a request to a
// server that never answers costs a frame only a look at an empty queue.
//
// Every request has connect and total timeouts, no signals, certificate and host verification
// on, http/https only (redirects included) and a bounded number of redirects.
//
// Two ways of delivering (see Delivery): live, for the window, where an answer lands in the first
// frame after it arrived; and lockstep, for headless runs, where it lands in the frame after its
// request was sent whatever the wall-clock time the exchange took.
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

    // Live: each completion is called in the first frame after its exchange finished, so when
    // an answer lands in game time depends on the network and on how fast frames run. The
    // window wants that: it runs in real time and never stalls for a server.
    // Lockstep: the delivery step of every frame first waits until each request sent in an
    // earlier frame has finished, then calls their completions in the order they were sent. An
    // answer, or the failure, so lands in the frame after its request on every run, however fast
    // the machine or slow the server: what a headless run that plays as fast as it can needs in
    // order to give the same result from the same seed. The wait is bounded by the request's own
    // timeouts (a request still open past its total timeout, plus a little grace, is given up
    // as timed out), so a server that never answers costs at most that much wall time.
    // The browser cannot block its page: there requests are always delivered live.
    enum class Delivery { Live, Lockstep };
    void set_delivery(Delivery delivery);
    Delivery delivery() const;

    // Frame step 6: calls the completions of the exchanges finished since the last frame, in the
    // order they finished (live), or of those sent before this frame, in the order sent (lockstep).
    void DeliverCallbacks() override;

    // Blocks until at least one finished exchange waits for delivery or `limit` has passed; true
    // when one waits. For tests and tools that drive frames until a real server has answered;
    // the game's frame never calls it.
    bool WaitForFinished(std::chrono::milliseconds limit);

    // The platform's side of the client (a worker over libcurl, or the browser's fetch); named
    // here only so that the implementation's callbacks can hold it.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace pw
