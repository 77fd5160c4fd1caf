// See http_client.h.
//
// Design: one worker thread owns the multi handle and every easy handle. It waits in the multi
// poll (woken by Send, Cancel and shutdown through the multi wake-up), adds new requests, drives
// the transfers and moves finished ones to the out-queue. The main thread keeps the completions
// by request id, so a cancelled request is simply one whose completion is gone. In lockstep the
// main thread holds finished exchanges back (`arrived`) until the frame they are due in.
#include "engine/platform/guarded_call.h"
#include "engine//net/http_client.h"

// The browser build has its own client: http_client_web.cpp.
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/url.h"
#include "engine/platform/log.h"

namespace pw {

namespace {

// How long past its total timeout a lockstep frame still waits for a request before giving it
// up itself. The network library ends a transfer at its timeout; this only keeps a frame from
// waiting for ever should it not.
constexpr std::chrono::seconds kLockstepGrace{2};

// The frame a request is sent in, and the one delivering: the runtime's frame count (0 before
// the first frame, or without a runtime).
int64_t CurrentFrame() { return Runtime::Exists() ? Runtime::Current().frameCount() : 0; }

// Global setup of curl has to happen once before any handle exists, however many clients are
// constructed.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    HttpClient::RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string requestBody;
    size_t maxAnswerBytes = 0;
    bool followsRedirects = true;
    HttpResponse response;
    bool tooLarge = false;
    bool hopRefused = false;  // a redirect led to an address the rule does not allow
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->response.body.size() + n > t->maxAnswerBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
}

// Called by curl once per header line, status line and closing blank line included. The blank line
// has no colon and is skipped. Repeated names stay separate entries in arrival order.
size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        t->response.headers.clear();  // a new answer (after a redirect): keep only the last one's
    } else if (const size_t colon = line.find(':'); colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        // Leading blanks are cut, so "Age:  5" gives the value "5"; a value of blanks alone
        // becomes empty.
        const size_t start = value.find_first_not_of(" \t");
        value = start == std::string::npos ? "" : value.substr(start);
        t->response.headers.emplace_back(line.substr(0, colon), value);
    }
    return n;
}

// Called before every request a transfer sends, the first and each redirect hop's, once its
// connection is made: the hop's address is held to the same rule as the first, and plain http
// must also have reached a loopback address (a name is only what it resolved to).
int CheckHop(void* user, char* primaryIp, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    char* url = nullptr;
    curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url);
    const auto parts = url ? ParseHttpUrl(url) : std::nullopt;
    const bool allowed = parts && IsAllowedRequestUrl(url) &&
                         (parts->scheme == "https" || (primaryIp && IsLoopbackHost(primaryIp)));
    if (allowed) return CURL_PREREQFUNC_OK;
    t->hopRefused = true;
    return CURL_PREREQFUNC_ABORT;
}

// Out-of-range settings are refused where they are read; this only keeps a stray value from
// overflowing the library's long (1e30 s) or meaning "no timeout" (0, NaN).
long Milliseconds(double seconds) {
    if (!(seconds > 0.001)) return 1;
    return static_cast<long>(std::min(seconds, kMaxRequestTimeoutSeconds) * 1000.0);
}

// A redirect answer (one the library would have followed) to a request that follows none.
bool IsRedirect(CURL* easy, long status) {
    char* target = nullptr;
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &target);
    return target && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308);
}

std::string Refusal() { return "address not allowed (https, or plain http to this machine only)"; }

std::string ErrorText(CURLcode code, const Transfer& t) {
    if (t.tooLarge) return "answer larger than " + std::to_string(t.maxAnswerBytes) + " bytes";
    if (t.hopRefused) return "redirected to an " + Refusal();
    std::string text;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: text = "timed out"; break;
        case CURLE_COULDNT_CONNECT: text = "could not connect"; break;
        case CURLE_COULDNT_RESOLVE_HOST: text = "could not resolve the host"; break;
        case CURLE_TOO_MANY_REDIRECTS: text = "too many redirects"; break;
        case CURLE_PEER_FAILED_VERIFICATION: text = "the server's certificate is not trusted"; break;
        default: text = curl_easy_strerror(code); break;
    }
    if (t.errorBuffer[0]) text += std::string(" (") + t.errorBuffer + ")";
    return text;
}

}  // namespace

struct HttpClient::Shared {
    std::mutex mutex;
    std::condition_variable finishedSignal;
    std::deque<std::pair<RequestId, HttpRequest>> incoming;
    std::vector<RequestId> cancelled;
    std::deque<std::pair<RequestId, HttpResponse>> finished;
    bool stopping = false;

    CURLM* multi = nullptr;
    std::thread worker;

    // Main thread only.
    struct Waiting {
        Completion completion;
        int64_t sentFrame = 0;
        std::chrono::steady_clock::time_point giveUpAt;  // lockstep's bound on waiting for it
        bool gameReadsAnswer = true;  // false: lockstep never waits for it
    };
    RequestId nextId = 1;
    std::map<RequestId, Waiting> completions;
    Delivery delivery = Delivery::Live;
    std::map<RequestId, HttpResponse> arrived;  // lockstep: finished, not yet due

    std::deque<std::pair<RequestId, HttpResponse>> TakeFinished();
    std::deque<std::pair<RequestId, HttpResponse>> TakeDueInSendOrder(int64_t frame);
    void Run();
    Transfer* Start(RequestId id, HttpRequest& request);
    static void Release(Transfer* t, CURLM* multi);
};

Transfer* HttpClient::Shared::Start(RequestId id, HttpRequest& request) {
    auto* t = new Transfer;
    t->id = id;
    t->easy = curl_easy_init();
    t->requestBody = std::move(request.body);
    t->maxAnswerBytes = request.maxAnswerBytes;
    t->followsRedirects = request.maxRedirects > 0;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(request.totalTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, request.maxRedirects)));
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, CheckHop);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    for (const auto& [name, value] : request.headers)
        t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
    if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    if (request.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    curl_multi_add_handle(multi, e);
    return t;
}

// The order matters: the easy handle leaves the multi handle and is cleaned up before the header
// list and the transfer it points to are freed.
void HttpClient::Shared::Release(Transfer* t, CURLM* multi) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headerList);
    delete t;
}

void HttpClient::Shared::Run() {
    std::map<RequestId, Transfer*> running;
    for (;;) {
        std::deque<std::pair<RequestId, HttpRequest>> fresh;
        std::vector<RequestId> dropped;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            fresh.swap(incoming);
            dropped.swap(cancelled);
        }
        for (auto& [id, request] : fresh) running[id] = Start(id, request);
        for (RequestId id : dropped) {
            if (auto it = running.find(id); it != running.end()) {
                Release(it->second, multi);
                running.erase(it);
            }
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            const CURLcode code = msg->data.result;
            HttpResponse response = std::move(t->response);
            if (code == CURLE_OK) {
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &response.status);
                char* url = nullptr;
                curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url);
                if (url) response.finalUrl = url;
                if (!t->followsRedirects && IsRedirect(t->easy, response.status)) {
                    const long status = response.status;
                    response = HttpResponse{};
                    response.error = "redirect not followed (HTTP " + std::to_string(status) + ")";
                }
            } else {
                response = HttpResponse{};
                response.error = ErrorText(code, *t);
            }
            running.erase(t->id);
            const RequestId id = t->id;
            Release(t, multi);
            {
                std::lock_guard lock(mutex);
                finished.emplace_back(id, std::move(response));
            }
            finishedSignal.notify_all();
        }
        // Sleeps until a socket is ready, a transfer's timer is due, or Send/Cancel/shutdown
        // wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, t] : running) Release(t, multi);
}

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {
    GlobalInitOnce();
    shared_->multi = curl_multi_init();
    // The multi handle must exist before the thread starts, since Run uses it at once. The raw
    // pointer stays valid because the destructor joins the thread.
    shared_->worker = std::thread([s = shared_.get()] { s->Run(); });
}

// Sets the flag, wakes the worker out of its poll and joins it. The multi handle goes last, as the
// worker still needs it to release running transfers.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    curl_multi_wakeup(shared_->multi);
    shared_->worker.join();
    curl_multi_cleanup(shared_->multi);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion completion) {
    const RequestId id = shared_->nextId++;
    if (request.method != "GET" && request.method != "POST") {
        Log::Error("http: method " + request.method + " is not supported; sending GET");
        request.method = "GET";
    }
    const auto timeout = std::chrono::milliseconds(
        std::max(Milliseconds(request.connectTimeoutSeconds), Milliseconds(request.totalTimeoutSeconds)));
    shared_->completions[id] = {std::move(completion), CurrentFrame(),
                                std::chrono::steady_clock::now() + timeout + kLockstepGrace, request.gameReadsAnswer};
    {
        std::lock_guard lock(shared_->mutex);
        if (IsAllowedRequestUrl(request.url)) {
            shared_->incoming.emplace_back(id, std::move(request));
        } else {
            // Refused without a connection; the completion hears it like any failure.
            HttpResponse refused;
            refused.error = Refusal();
            shared_->finished.emplace_back(id, std::move(refused));
        }
    }
    curl_multi_wakeup(shared_->multi);
    return id;
}

// Erasing the completion is what guarantees silence, even if the answer is already in the finished
// queue. Unknown, delivered or repeated ids return early without bothering the worker.
void HttpClient::Cancel(RequestId id) {
    if (shared_->completions.erase(id) == 0) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->cancelled.push_back(id);
    }
    curl_multi_wakeup(shared_->multi);
}

size_t HttpClient::pendingCount() const { return shared_->completions.size(); }

void HttpClient::set_delivery(Delivery delivery) { shared_->delivery = delivery; }

HttpClient::Delivery HttpClient::delivery() const { return shared_->delivery; }

std::deque<std::pair<HttpClient::RequestId, HttpResponse>> HttpClient::Shared::TakeFinished() {
    std::deque<std::pair<RequestId, HttpResponse>> done;
    // Held back in lockstep before a switch to live: they finished first.
    for (auto& [id, response] : arrived) done.emplace_back(id, std::move(response));
    arrived.clear();
    std::lock_guard lock(mutex);
    for (auto& entry : finished) done.push_back(std::move(entry));
    finished.clear();
    return done;
}

std::deque<std::pair<HttpClient::RequestId, HttpResponse>> HttpClient::Shared::TakeDueInSendOrder(int64_t frame) {
    std::vector<RequestId> due;  // ascending ids: the order they were sent in
    auto giveUpAt = std::chrono::steady_clock::time_point::min();
    for (const auto& [id, waiting] : completions) {
        if (waiting.sentFrame >= frame || !waiting.gameReadsAnswer) continue;
        due.push_back(id);
        giveUpAt = std::max(giveUpAt, waiting.giveUpAt);
    }
    std::vector<RequestId> givenUp;
    {
        std::unique_lock lock(mutex);
        const auto allArrived = [&] {
            for (auto& [id, response] : finished) arrived[id] = std::move(response);
            finished.clear();
            return std::all_of(due.begin(), due.end(), [&](RequestId id) { return arrived.count(id) != 0; });
        };
        if (!finishedSignal.wait_until(lock, giveUpAt, allArrived)) {
            for (RequestId id : due) {
                if (arrived.count(id)) continue;
                arrived[id].error = "timed out";
                cancelled.push_back(id);
                givenUp.push_back(id);
            }
        }
    }
    if (!givenUp.empty()) {
        curl_multi_wakeup(multi);
        Log::Error("http: " + std::to_string(givenUp.size()) + " request(s) outlived their timeout; given up");
    }
    // Answers nothing in the game reads are not waited for: those that are in go out with
    // the due ones, in the order sent.
    for (const auto& [id, response] : arrived) {
        const auto waiting = completions.find(id);
        if (waiting != completions.end() && !waiting->second.gameReadsAnswer) due.push_back(id);
    }
    std::sort(due.begin(), due.end());
    std::deque<std::pair<RequestId, HttpResponse>> done;
    for (RequestId id : due) {
        auto it = arrived.find(id);
        done.emplace_back(id, std::move(it->second));
        arrived.erase(it);
    }
    // Answers to requests cancelled while they were held back go nowhere.
    std::erase_if(arrived, [&](const auto& entry) { return completions.count(entry.first) == 0; });
    return done;
}

void HttpClient::DeliverCallbacks() {
    std::deque<std::pair<RequestId, HttpResponse>> done = shared_->delivery == Delivery::Lockstep
                                                              ? shared_->TakeDueInSendOrder(CurrentFrame())
                                                              : shared_->TakeFinished();
    for (auto& [id, answer] : done) {
        const HttpResponse& response = answer;  // a plain name: clang cannot capture a structured binding
        auto it = shared_->completions.find(id);
        if (it == shared_->completions.end()) continue;  // cancelled meanwhile
        Completion completion = std::move(it->second.completion);
        shared_->completions.erase(it);
        if (!completion) continue;
        GuardedCall("http: a completion", [&] { completion(response); });
    }
}

// Returns false on timeout. It delivers nothing: DeliverCallbacks must still be called. A
// cancelled request's answer also satisfies it.
bool HttpClient::WaitForFinished(std::chrono::milliseconds limit) {
    std::unique_lock lock(shared_->mutex);
    return shared_->finishedSignal.wait_for(lock, limit, [&] { return !shared_->finished.empty(); });
}

}  // namespace pw

#endif  // __EMSCRIPTEN__
