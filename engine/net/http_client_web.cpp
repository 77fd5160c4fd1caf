// See http_client.h: the browser build's client. The page has one thread, so there is no
// worker: each request is a fetch of the browser's, whose answer arrives from the page's event
// loop between frames and waits in the out-queue for the frame step that delivers completions.
// The browser itself verifies TLS and follows (and bounds) redirects; the total timeout is the
// fetch's. A request cancelled, or still running when the client goes away, is aborted and
// never calls its completion.
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/ascii.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "engine/platform/log.h"

namespace pw {

struct HttpClient::Shared {
    RequestId nextId = 1;
    std::map<RequestId, Completion> completions;
    std::map<RequestId, emscripten_fetch_t*> running;
    std::deque<std::pair<RequestId, HttpResponse>> finished;
};

namespace {

// What one fetch keeps alive until it ends: the texts the browser reads from.
struct Pending {
    std::weak_ptr<HttpClient::Shared> shared;
    HttpClient::RequestId id = 0;
    size_t maxAnswerBytes = 0;
    std::string body;
    std::vector<std::string> headerTexts;
    std::vector<const char*> headerList;  // name, value, ..., null
};

// Headers the browser sets itself and refuses from a page's script (with an error in the
// console): the request goes without them and the browser's own values stand in.
bool BrowserOwnsHeader(const std::string& name) {
    const std::string lower = AsciiLower(name);
    static constexpr const char* kOwned[] = {"user-agent", "host", "content-length", "connection", "origin", "referer",
                                             "cookie", "accept-encoding"};
    return std::find(std::begin(kOwned), std::end(kOwned), lower) != std::end(kOwned);
}

HttpHeaders ResponseHeaders(emscripten_fetch_t* fetch) {
    HttpHeaders headers;
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    size_t start = 0;
    while (start < length) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos || end > length) end = length;
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (const size_t colon = line.find(':'); colon != std::string::npos) {
            const size_t value = line.find_first_not_of(" \t", colon + 1);
            headers.emplace_back(line.substr(0, colon), value == std::string::npos ? "" : line.substr(value));
        }
        start = end + 1;
    }
    return headers;
}

void Finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
    if (auto shared = pending->shared.lock()) {
        HttpResponse response;
        // A status means the server answered (a 404 or a 500 included); none means no answer.
        if (fetch->status != 0 && static_cast<size_t>(fetch->numBytes) > pending->maxAnswerBytes) {
            response.error = "answer larger than " + std::to_string(pending->maxAnswerBytes) + " bytes";
        } else if (fetch->status != 0 && fetch->url && !IsAllowedRequestUrl(fetch->url)) {
            // The browser follows redirects itself; an answer from an address the rule does not
            // allow is not handed on.
            response.error = "redirected to an address not allowed (https, or plain http to this machine only)";
        } else if (fetch->status != 0) {
            response.status = fetch->status;
            response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
            response.headers = ResponseHeaders(fetch);
            response.finalUrl = fetch->url ? fetch->url : "";
        } else {
            response.error = std::string("request failed or timed out (") + fetch->statusText + ")";
        }
        shared->running.erase(pending->id);
        shared->finished.emplace_back(pending->id, std::move(response));
    }
    emscripten_fetch_close(fetch);
}

}  // namespace

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {}

HttpClient::~HttpClient() {
    const auto running = shared_->running;
    shared_.reset();  // a fetch that still reports finds no client
    for (const auto& [id, fetch] : running) emscripten_fetch_close(fetch);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion completion) {
    const RequestId id = shared_->nextId++;
    if (request.method != "GET" && request.method != "POST") {
        Log::Error("http: method " + request.method + " is not supported; sending GET");
        request.method = "GET";
    }
    if (!IsAllowedRequestUrl(request.url)) {
        HttpResponse refused;
        refused.error = "address not allowed (https, or plain http to this machine only)";
        shared_->completions[id] = std::move(completion);
        shared_->finished.emplace_back(id, std::move(refused));
        return id;
    }
    auto pending = std::make_unique<Pending>();
    pending->shared = shared_;
    pending->id = id;
    pending->maxAnswerBytes = request.maxAnswerBytes;
    pending->body = std::move(request.body);
    for (const auto& [name, value] : request.headers) {
        if (BrowserOwnsHeader(name)) continue;
        pending->headerTexts.push_back(name);
        pending->headerTexts.push_back(value);
    }
    for (const std::string& text : pending->headerTexts) pending->headerList.push_back(text.c_str());
    pending->headerList.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Held to the longest allowed timeout: a stray setting must not overflow the count.
    const double seconds = request.totalTimeoutSeconds > 0.001 ? request.totalTimeoutSeconds : 0.001;
    attr.timeoutMSecs = static_cast<unsigned long>(std::min(seconds, kMaxRequestTimeoutSeconds) * 1000.0);
    attr.requestHeaders = pending->headerList.data();
    if (request.method == "POST") {
        attr.requestData = pending->body.data();
        attr.requestDataSize = pending->body.size();
    }
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    attr.userData = pending.get();
    shared_->completions[id] = std::move(completion);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    pending.release();  // owned by the fetch until Finished
    shared_->running[id] = fetch;
    return id;
}

void HttpClient::Cancel(RequestId id) {
    if (shared_->completions.erase(id) == 0) return;
    if (auto it = shared_->running.find(id); it != shared_->running.end()) {
        emscripten_fetch_t* fetch = it->second;
        shared_->running.erase(it);
        delete static_cast<Pending*>(fetch->userData);
        emscripten_fetch_close(fetch);  // aborts it; no callback follows
    }
}

size_t HttpClient::pendingCount() const { return shared_->completions.size(); }

// The page has one thread and cannot wait for a fetch: answers are always delivered live.
void HttpClient::set_delivery(Delivery delivery) {
    if (delivery == Delivery::Lockstep) Log::Warning("http: the browser cannot hold frames for answers; delivering them live");
}

HttpClient::Delivery HttpClient::delivery() const { return Delivery::Live; }

void HttpClient::DeliverCallbacks() {
    if (shared_->finished.empty()) return;
    std::deque<std::pair<RequestId, HttpResponse>> done;
    done.swap(shared_->finished);
    for (auto& [id, response] : done) {
        auto it = shared_->completions.find(id);
        if (it == shared_->completions.end()) continue;
        Completion completion = std::move(it->second);
        shared_->completions.erase(it);
        if (!completion) continue;
        try {
            completion(response);
        } catch (const std::exception& e) {
            Log::Error(std::string("http: a completion threw: ") + e.what());
        }
    }
}

// The page cannot block: answers arrive only between frames.
bool HttpClient::WaitForFinished(std::chrono::milliseconds) { return !shared_->finished.empty(); }

}  // namespace pw

#endif  // __EMSCRIPTEN__
