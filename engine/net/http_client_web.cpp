// See http_client.h: the browser build's client. The page has one thread, so there is no
// worker: each request is a `fetch()` of the page's, whose outcome arrives from the page's event
// loop between frames and waits in the out-queue for the frame step that delivers completions.
// A request cancelled, or still running when the client goes away, is aborted and never calls
// its completion.
//
// The page's `fetch()`, not Emscripten's fetch library: that one is an XMLHttpRequest underneath,
// which always follows redirects itself, so a request that must follow none (a signed tracking
// post) would be re-posted wherever a 307 pointed. `fetch()` with `redirect: "manual"` does not
// follow; the browser then hides the redirect answer (no status, headers or address), so it is
// reported as "redirect not followed", as natively.
//
// What the browser does not let the page check, and so is not checked here:
//  - the hops of a redirect it follows: only the final address is seen (held to the rule below).
//    So the page lets the browser follow only where the browser itself holds every hop to the
//    rule: on an https page, whose mixed-content rule refuses a plain-http hop beyond this machine
//    (loopback http is trustworthy there, as in our rule) and whose fetch refuses non-http
//    schemes. On a plain-http page nothing would, so there no request follows a redirect at all:
//    it ends as "redirect not followed", the same outcome as a request that must follow none;
//  - the number of hops: the browser's own bound (20), not `maxRedirects`;
//  - the connect timeout apart from the total one, and the certificate (the browser verifies it).
// The answer cap is held while the body streams in: a longer answer is cut off there.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "engine//base/ascii.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "engine/platform/guarded_call.h"
#include "engine/platform/log.h"

namespace pw {

struct HttpClient::Shared {
    RequestId nextId = 1;
    std::map<RequestId, Completion> completions;
    std::map<RequestId, int> running;  // request -> the page's fetch carrying it
    std::deque<std::pair<RequestId, HttpResponse>> finished;
};

namespace {

// How a fetch ended, as the page's side reports it (pw_http_fetch below).
enum FetchOutcome : int { kAnswered = 0, kTooLarge = 1, kTimedOut = 2, kRedirectNotFollowed = 3, kFailed = 4 };

// The fetches running in the page, by their number (never reused), and whose they are: a fetch
// that ends after its client is gone finds no owner.
struct FetchOwner {
    std::weak_ptr<HttpClient::Shared> shared;
    HttpClient::RequestId id = 0;
    size_t maxAnswerBytes = 0;
};
std::map<int, FetchOwner>& Fetches() {
    static std::map<int, FetchOwner> fetches;
    return fetches;
}
int nextFetch = 1;

// clang-format off
// Starts fetch `number`; its outcome comes back through pw_http_fetched. `headers` holds
// name, value, name, value, ...; `body` is sent when bodyLength >= 0. The total timeout covers
// the whole exchange, the body's download included, as natively.
EM_JS(void, pw_http_fetch, (int number, const char* method, const char* url, const char* const* headers, int headerCount,
                            const char* body, int bodyLength, int follow, double timeoutMs, double maxBytes), {
    var http = Module.pwHttp || (Module.pwHttp = {running: {}});
    var controller = new AbortController();
    var state = {controller: controller, timedOut: false, tooLarge: false};
    http.running[number] = state;
    var list = [];
    for (var i = 0; i < headerCount; ++i) {
        list.push([UTF8ToString(HEAPU32[(headers >> 2) + 2 * i]), UTF8ToString(HEAPU32[(headers >> 2) + 2 * i + 1])]);
    }
    // Only an https page holds every hop of a redirect to the rule (see the top of this file).
    var securePage = typeof location !== "undefined" && location.protocol === "https:";
    var init = {method: UTF8ToString(method), headers: list, redirect: follow && securePage ? "follow" : "manual",
                signal: controller.signal};
    if (bodyLength >= 0) init.body = HEAPU8.slice(body, body + bodyLength);
    var timer = setTimeout(function() { state.timedOut = true; controller.abort(); }, timeoutMs);
    function text(s) {
        var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
        stringToUTF8(s, p, n);
        return p;
    }
    function finish(outcome, status, bytes, headerText, finalUrl, detail) {
        clearTimeout(timer);
        if (http.running[number] !== state) return;  // aborted by the game: nobody waits for it
        delete http.running[number];
        var p = _malloc(bytes.length || 1);
        HEAPU8.set(bytes, p);
        var h = text(headerText), u = text(finalUrl), d = text(detail);
        try { _pw_http_fetched(number, outcome, status, p, bytes.length, h, u, d); }
        finally { _free(p); _free(h); _free(u); _free(d); }
    }
    var none = new Uint8Array(0);
    fetch(UTF8ToString(url), init).then(function(response) {
        if (response.type === "opaqueredirect") { finish(3, 0, none, "", "", ""); return; }
        var headerText = "";
        response.headers.forEach(function(value, name) { headerText += name + ": " + value + "\n"; });
        var parts = [], total = 0;
        var reader = response.body ? response.body.getReader() : null;
        function done() {
            var all = new Uint8Array(total), at = 0;
            parts.forEach(function(part) { all.set(part, at); at += part.length; });
            finish(0, response.status, all, headerText, response.url, "");
        }
        function pump() {
            if (!reader) { done(); return; }
            return reader.read().then(function(r) {
                if (r.done) { done(); return; }
                total += r.value.length;
                if (total > maxBytes) { state.tooLarge = true; controller.abort(); throw new Error("too large"); }
                parts.push(r.value);
                return pump();
            });
        }
        return pump();
    }).catch(function(e) {
        var outcome = state.tooLarge ? 1 : state.timedOut ? 2 : 4;
        finish(outcome, 0, none, "", "", String(e && e.message || e));
    });
});

// Aborts fetch `number`, if it still runs; its outcome is not reported.
EM_JS(void, pw_http_abort, (int number), {
    var http = Module.pwHttp;
    var state = http && http.running[number];
    if (!state) return;
    delete http.running[number];
    state.controller.abort();
});
// clang-format on

// The browser joins the headers it shows as "name: value" lines, names in lower case.
HttpHeaders ParseHeaders(const std::string& text) {
    HttpHeaders headers;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (const size_t colon = line.find(':'); colon != std::string::npos) {
            const size_t value = line.find_first_not_of(" \t", colon + 1);
            headers.emplace_back(line.substr(0, colon), value == std::string::npos ? "" : line.substr(value));
        }
        start = end + 1;
    }
    return headers;
}

// Headers the browser sets itself and refuses from a page's script: the request goes without
// them and the browser's own values stand in.
bool BrowserOwnsHeader(const std::string& name) {
    const std::string lower = AsciiLower(name);
    static constexpr const char* kOwned[] = {"user-agent", "host", "content-length", "connection", "origin", "referer",
                                             "cookie", "accept-encoding"};
    return std::find(std::begin(kOwned), std::end(kOwned), lower) != std::end(kOwned);
}

std::string Refusal() { return "address not allowed (https, or plain http to this machine only)"; }

// Out-of-range settings are refused where they are read; this only keeps a stray value from
// meaning "no timeout" (0, NaN) or overflowing the page's timer.
double Milliseconds(double seconds) {
    if (!(seconds > 0.001)) return 1.0;
    return std::min(seconds, kMaxRequestTimeoutSeconds) * 1000.0;
}

HttpResponse Outcome(int outcome, long status, std::string body, const std::string& headers, const std::string& url,
                     const std::string& detail, size_t maxAnswerBytes) {
    HttpResponse response;
    switch (outcome) {
        case kAnswered:
            if (body.size() > maxAnswerBytes) {
                response.error = "answer larger than " + std::to_string(maxAnswerBytes) + " bytes";
            } else if (!url.empty() && !IsAllowedRequestUrl(url)) {
                // The browser followed redirects itself; an answer from an address the rule
                // does not allow is not handed on.
                response.error = "redirected to an " + Refusal();
            } else {
                response.status = status;
                response.body = std::move(body);
                response.headers = ParseHeaders(headers);
                response.finalUrl = url;
            }
            break;
        case kTooLarge: response.error = "answer larger than " + std::to_string(maxAnswerBytes) + " bytes"; break;
        case kTimedOut: response.error = "timed out"; break;
        case kRedirectNotFollowed: response.error = "redirect not followed (the browser shows neither its status nor where it leads)"; break;
        default: response.error = "request failed (" + detail + ")"; break;
    }
    return response;
}

}  // namespace

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {}

HttpClient::~HttpClient() {
    for (const auto& [id, fetch] : shared_->running) {
        Fetches().erase(fetch);
        pw_http_abort(fetch);
    }
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion completion) {
    const RequestId id = shared_->nextId++;
    shared_->completions[id] = std::move(completion);
    if (request.method != "GET" && request.method != "POST") {
        Log::Error("http: method " + request.method + " is not supported; sending GET");
        request.method = "GET";
    }
    if (!IsAllowedRequestUrl(request.url)) {
        // Refused without a connection; the completion hears it like any failure.
        HttpResponse refused;
        refused.error = Refusal();
        shared_->finished.emplace_back(id, std::move(refused));
        return id;
    }
    std::vector<const char*> headerList;  // name, value, ...: read before pw_http_fetch returns
    for (const auto& [name, value] : request.headers) {
        if (BrowserOwnsHeader(name)) continue;
        headerList.push_back(name.c_str());
        headerList.push_back(value.c_str());
    }
    const int fetch = nextFetch++;
    Fetches()[fetch] = {shared_, id, request.maxAnswerBytes};
    shared_->running[id] = fetch;
    const bool post = request.method == "POST";
    pw_http_fetch(fetch, request.method.c_str(), request.url.c_str(), headerList.data(),
                  static_cast<int>(headerList.size() / 2), request.body.data(),
                  post ? static_cast<int>(request.body.size()) : -1, request.maxRedirects > 0 ? 1 : 0,
                  Milliseconds(request.totalTimeoutSeconds), static_cast<double>(request.maxAnswerBytes));
    return id;
}

void HttpClient::Cancel(RequestId id) {
    if (shared_->completions.erase(id) == 0) return;
    if (auto it = shared_->running.find(id); it != shared_->running.end()) {
        const int fetch = it->second;
        shared_->running.erase(it);
        Fetches().erase(fetch);
        pw_http_abort(fetch);  // no outcome follows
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
    for (auto& [id, answer] : done) {
        const HttpResponse& response = answer;  // a plain name: clang cannot capture a structured binding
        auto it = shared_->completions.find(id);
        if (it == shared_->completions.end()) continue;
        Completion completion = std::move(it->second);
        shared_->completions.erase(it);
        if (!completion) continue;
        GuardedCall("http: a completion", [&] { completion(response); });
    }
}

// The page cannot block: answers arrive only between frames.
bool HttpClient::WaitForFinished(std::chrono::milliseconds) { return !shared_->finished.empty(); }

}  // namespace pw

// The page's side reports how fetch number `fetch` ended; the texts are the page's, freed after.
extern "C" EMSCRIPTEN_KEEPALIVE void pw_http_fetched(int fetch, int outcome, int status, const char* body, int bodyLength,
                                                     const char* headers, const char* url, const char* detail) {
    using namespace pw;
    auto owner = Fetches().find(fetch);
    if (owner == Fetches().end()) return;
    const FetchOwner who = owner->second;
    Fetches().erase(owner);
    auto shared = who.shared.lock();
    if (!shared) return;
    shared->running.erase(who.id);
    shared->finished.emplace_back(who.id, Outcome(outcome, status, std::string(body, static_cast<size_t>(bodyLength)),
                                                  headers, url, detail, who.maxAnswerBytes));
}

#endif  // __EMSCRIPTEN__
