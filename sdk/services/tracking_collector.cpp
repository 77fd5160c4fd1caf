/*
 * Requests are judged in two layers: Check decides from the method, path, authorization and body
 * alone, and the server turns its verdict into a response, a stored line and a count. Start opens
 * the output file, registers the handlers, binds the port and only then starts the listening
 * thread. Handlers run on the HTTP library's worker threads, so they share the output stream under
 * a mutex and the counters as atomics. Stop ends the listening, and Wait joins the thread.
 */
#include "sdk/services/tracking_collector.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <utility>

#include "sdk/attribution/ov_api_helpers.h"
#include "sdk/attribution/ov_api_settings.h"
#include "sdk/services/loopback_cors.h"

namespace pw::services {

// The key id is computed from the member because the parameter has already been moved from; this
// relies on secret_ being declared before keyId_.
TrackingCollector::TrackingCollector(std::string secret)
    : secret_(std::move(secret)), keyId_(OVAPIHelpers::KeyId(secret_)) {}

// The scheme is matched case-sensitively and single spaces are required: "hmac k1 abc" gives "k1"
// and "abc", while a second space after "hmac", a missing signature or a further space gives
// nothing.
std::optional<TrackingCollector::Authorization> TrackingCollector::ParseAuthorization(std::string_view header) {
    constexpr std::string_view kScheme = "hmac ";
    if (header.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    header.remove_prefix(kScheme.size());
    const size_t space = header.find(' ');
    if (space == std::string_view::npos || space == 0) return std::nullopt;
    Authorization auth{std::string(header.substr(0, space)), std::string(header.substr(space + 1))};
    if (auth.signature.empty() || auth.signature.find(' ') != std::string::npos) return std::nullopt;
    return auth;
}

// The order decides which status a request with several faults gets: a GET on an unknown path is
// 404, not 405. The body is parsed only once its signature has matched.
CollectorVerdict TrackingCollector::Check(std::string_view method, std::string_view path, std::string_view authorization,
                                          std::string_view body) const {
    if (path != OVAPISettings::kTrackingPath) return {404, "no such endpoint", std::nullopt};
    if (method != "POST") return {405, "POST only", std::nullopt};
    if (body.size() > kMaxBodyBytes) return {413, "body too large", std::nullopt};
    const auto auth = ParseAuthorization(authorization);
    if (!auth) return {401, "missing or malformed authorization", std::nullopt};
    // Both compared in constant time: a refusal tells nothing about how close a guess was.
    if (!OVAPIHelpers::SameText(auth->keyId, keyId_)) return {401, "unknown key id", std::nullopt};
    // The signature is computed over the body as received, so even a change of whitespace in the
    // JSON makes it fail.
    if (!OVAPIHelpers::SameText(auth->signature, OVAPIHelpers::CreateToken(secret_, body)))
        return {401, "bad signature", std::nullopt};
    auto parsed = OrvaneTracking::FromJson(body);
    // A correctly signed body still has to hold exactly one metric; none or two gives 400.
    if (!parsed || parsed->metrics.size() != 1) return {400, "not a tracking body", std::nullopt};
    return {200, "accepted", std::move(parsed)};
}

struct TrackingCollectorServer::Http {
    httplib::Server server;
};

TrackingCollectorServer::TrackingCollectorServer(std::string secret, std::filesystem::path out)
    : collector_(std::move(secret)), outPath_(std::move(out)), http_(std::make_unique<Http>()) {}

// The thread uses http_ and the handlers use the other members, so it must be joined before they
// go; destroying a joinable std::thread would also terminate the process.
TrackingCollectorServer::~TrackingCollectorServer() { Stop(); }

bool TrackingCollectorServer::Start(const std::string& host, int port, std::string* error) {
    if (!outPath_.empty()) {
        // Appending keeps the events of earlier runs, and binary mode keeps each line ending a
        // single '\n' on every platform.
        out_.open(outPath_, std::ios::app | std::ios::binary);
        if (!out_) {
            if (error) *error = "cannot open " + outPath_.string() + " for appending";
            return false;
        }
    }
    httplib::Server& server = http_->server;
    server.set_payload_max_length(TrackingCollector::kMaxBodyBytes);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(1);  // an idle client's connection does not hold up a stop
    server.set_tcp_nodelay(true);  // answers are one small write: no waiting for an ACK
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        // A page served from anywhere but this machine gets nothing (the game sends no Origin).
        const std::string origin = request.get_header_value("Origin");
        CollectorVerdict verdict;
        if (!origin.empty() && !LoopbackCors::AllowedOrigin(origin))
            verdict = {403, "origin not allowed", std::nullopt};
        else
            verdict = collector_.Check(request.method, request.path, request.get_header_value("Authorization"), request.body);
        if (verdict.status == 200) {
            // Two requests can be accepted at the same moment; the lock keeps their lines from
            // mixing.
            const std::lock_guard<std::mutex> lock(outMutex_);
            if (out_.is_open()) {
                // The line is the parsed body written out again, so it may differ in form from the
                // bytes that were signed. The body is present here because only a 200 verdict
                // carries one.
                out_ << verdict.body->ToJson() << '\n';
                out_.flush();
            }
            ++accepted_;
        } else {
            ++refused_;
        }
        response.status = verdict.status;
        // Refusals get these headers too, so a loopback page can read why its request was turned
        // down.
        if (!origin.empty())
            for (const auto& [name, value] : LoopbackCors::AnswerHeaders(origin)) response.set_header(name, value);
        response.set_content(nlohmann::json{{"status", verdict.status == 200 ? "ok" : "refused"}, {"reason", verdict.reason}}
                                 .dump(),
                             "application/json");
    };
    // A browser's question before a page's POST: answered, never counted as an event.
    server.Options(".*", [](const httplib::Request& request, httplib::Response& response) {
        // The route matches any path, so the path is tested here to give unknown ones the same 404
        // as Check does.
        if (request.path != OVAPISettings::kTrackingPath) {
            response.status = 404;
            return;
        }
        const CorsAnswer answer = LoopbackCors::Preflight(request.get_header_value("Origin"),
                                                          request.get_header_value("Access-Control-Request-Method"),
                                                          request.get_header_value("Access-Control-Request-Headers"));
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    });
    // The other methods share the handler so that Check answers them with its own 404 or 405 and
    // they count as refused.
    server.Post(".*", handle);
    server.Get(".*", handle);
    server.Put(".*", handle);
    server.Delete(".*", handle);
    // A handler that throws (it should not) answers 500 rather than ending the server.
    server.set_exception_handler([this](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        ++refused_;
        response.status = 500;
    });
    // Both ways of binding yield -1 on failure, so one test covers them. With port 0 the number
    // actually chosen is stored, and port() reports it.
    port_ = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) {
        if (error) *error = "cannot listen on " + host + ":" + std::to_string(port);
        return false;
    }
    // Binding happens on the caller's thread, so Start can return the failure and port_ is set
    // before any request is served.
    thread_ = std::thread([this] { http_->server.listen_after_bind(); });
    return true;
}

void TrackingCollectorServer::Wait() {
    // A thread that was never started, or was already joined, is not joinable, and the call
    // returns at once.
    if (thread_.joinable()) thread_.join();
}

void TrackingCollectorServer::Stop() {
    if (http_) http_->server.stop();
    Wait();
}

}  // namespace pw::services
