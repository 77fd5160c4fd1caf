// See collector_server.h. The HTTP side is libmicrohttpd with its own event thread (epoll);
// this file adds what it does not bound itself: a connection's whole lifetime. A thread of
// ours cuts (shutdown) every connection older than the limit, and the event thread then
// closes it as it would a client that hung up. The list of open connections is kept under one
// mutex by the library's connection notices; a connection's socket is closed only after the
// notice that removes it, so a cut never reaches a socket number that has been reused.
#include "app/collector/collector_server.h"

#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/collector/loopback_cors.h"
#include "engine/platform/log.h"
#include "sdk/attribution/ov_api_settings.h"

namespace pw::collector {

namespace {

// One request's body as it arrives, and whether it has been answered already.
struct Request {
    std::string body;
    bool tooLarge = false;  // a body that grew past the limit: the rest is let go, 413 at its end
    bool answered = false;
};

std::string HeaderValue(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? value : "";
}

MHD_Result Queue(MHD_Connection* connection, int status, const std::string& body, const HttpHeaders& headers) {
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    for (const auto& [name, value] : headers) MHD_add_response_header(response, name.c_str(), value.c_str());
    if (!body.empty()) MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(status), response);
    MHD_destroy_response(response);
    return queued;
}

// The listening socket, bound without SO_REUSEPORT: a port another program listens on is refused.
int Listen(const std::string& host, int port, int& boundPort, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string where = host + ":" + std::to_string(port);
    if (const int code = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); code != 0) {
        error = "cannot listen on " + where + ": " + ::gai_strerror(code);
        return -1;
    }
    int fd = -1, lastError = 0;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        // Lets a restarted collector bind while the last one's closed connections linger;
        // a socket still listening on the port holds it all the same.
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 128) != 0) {
            lastError = errno;
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) {
        error = lastError == EADDRINUSE ? "cannot listen on " + where + ": the port is in use (another collector?)"
                                        : "cannot listen on " + where + ": " + std::strerror(lastError);
        return -1;
    }
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    boundPort = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                              : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    return fd;
}

}  // namespace

struct CollectorServer::Impl {
    CollectorServer& owner;
    TrackingCollector collector;
    std::filesystem::path outPath;
    CollectorLimits limits;
    EventFile out;
    MHD_Daemon* daemon = nullptr;

    struct Open {
        int fd = -1;
        std::chrono::steady_clock::time_point cutAt;
        bool cut = false;
    };
    std::mutex openMutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<MHD_Connection*, Open> open;
    std::thread reaper;

    Impl(CollectorServer& server, std::string secret, std::filesystem::path path, CollectorLimits l)
        : owner(server), collector(std::move(secret)), outPath(std::move(path)), limits(l) {}

    MHD_Result Answer(MHD_Connection* connection, Request& request, const std::string& origin, CollectorVerdict verdict) {
        request.answered = true;
        if (verdict.status == 200) {
            std::string error;
            if (!out.isOpen() || out.Append(request.body, &error)) {
                ++owner.accepted_;
            } else {
                // Not stored, so not acknowledged: the sender learns it failed.
                Log::Error("collector: an accepted event was not stored: " + error);
                verdict = {500, "not stored", std::nullopt};
                ++owner.notStored_;
            }
        } else {
            ++owner.refused_;
        }
        const std::string body =
            nlohmann::json{{"status", verdict.status == 200 ? "ok" : "refused"}, {"reason", verdict.reason}}.dump();
        return Queue(connection, verdict.status, body, origin.empty() ? HttpHeaders{} : LoopbackCors::AnswerHeaders(origin));
    }

    MHD_Result Handle(MHD_Connection* connection, const char* url, const char* method, const char* data, size_t* size,
                      void** context) {
        auto* request = static_cast<Request*>(*context);
        const std::string origin = HeaderValue(connection, "Origin");
        if (!request) {
            request = new Request;
            *context = request;
            // A body announced as too large is refused before any of it is read.
            const std::string length = HeaderValue(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
            unsigned long long announced = 0;
            const auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), announced);
            if (!length.empty() && (ec != std::errc() || announced > TrackingCollector::kMaxBodyBytes))
                return Answer(connection, *request, origin, {413, "body too large", std::nullopt});
            return MHD_YES;
        }
        if (request->answered) {
            *size = 0;  // the rest of a refused body is let go
            return MHD_YES;
        }
        if (*size > 0) {
            const size_t n = *size;
            *size = 0;
            // A chunked body that grows too large: dropped as it comes (the connection's
            // lifetime bounds how long), answered when it ends.
            if (request->tooLarge || request->body.size() + n > TrackingCollector::kMaxBodyBytes) {
                request->tooLarge = true;
                request->body.clear();
                request->body.shrink_to_fit();
            } else {
                request->body.append(data, n);
            }
            return MHD_YES;
        }
        if (request->tooLarge) return Answer(connection, *request, origin, {413, "body too large", std::nullopt});
        const std::string path = url ? url : "";
        if (std::strcmp(method, MHD_HTTP_METHOD_OPTIONS) == 0) {
            // A browser's question before a page's POST: answered, never counted as an event.
            request->answered = true;
            if (path != OVAPISettings::kTrackingPath) return Queue(connection, 404, "", {});
            const CorsAnswer answer = LoopbackCors::Preflight(origin, HeaderValue(connection, "Access-Control-Request-Method"),
                                                              HeaderValue(connection, "Access-Control-Request-Headers"));
            return Queue(connection, answer.status, "", answer.headers);
        }
        // A page served from anywhere but this machine gets nothing (the game sends no Origin).
        if (!origin.empty() && !LoopbackCors::AllowedOrigin(origin))
            return Answer(connection, *request, origin, {403, "origin not allowed", std::nullopt});
        return Answer(connection, *request, origin,
                      collector.Check(method, path, HeaderValue(connection, MHD_HTTP_HEADER_AUTHORIZATION), request->body));
    }

    void Noticed(MHD_Connection* connection, MHD_ConnectionNotificationCode code) {
        const std::lock_guard lock(openMutex);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            open.erase(connection);
            return;
        }
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (info) open[connection] = {info->connect_fd, std::chrono::steady_clock::now() + limits.connectionLifetime, false};
    }

    void CutOverdue() {
        std::unique_lock lock(openMutex);
        while (!stopping) {
            wake.wait_for(lock, std::chrono::milliseconds(100));
            const auto now = std::chrono::steady_clock::now();
            for (auto& [connection, entry] : open) {
                if (entry.cut || now < entry.cutAt) continue;
                ::shutdown(entry.fd, SHUT_RDWR);
                entry.cut = true;
            }
        }
    }
};

namespace {

MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* data, size_t* size, void** context) {
    try {
        return static_cast<CollectorServer::Impl*>(cls)->Handle(connection, url, method, data, size, context);
    } catch (const std::exception& e) {
        // Nothing here should throw; if it does the connection goes, the server stays.
        Log::Error(std::string("collector: a request failed: ") + e.what());
        return MHD_NO;
    }
}

void OnCompleted(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    delete static_cast<Request*>(*context);
    *context = nullptr;
}

void OnConnection(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
    static_cast<CollectorServer::Impl*>(cls)->Noticed(connection, code);
}

}  // namespace

CollectorServer::CollectorServer(std::string secret, std::filesystem::path out, CollectorLimits limits)
    : impl_(std::make_unique<Impl>(*this, std::move(secret), std::move(out), limits)) {}

CollectorServer::~CollectorServer() { Stop(); }

bool CollectorServer::Start(const std::string& host, int port, std::string* error) {
    std::string why;
    if (!impl_->outPath.empty() && !impl_->out.Open(impl_->outPath, &why)) {
        if (error) *error = why;
        return false;
    }
    const int listenFd = Listen(host, port, port_, why);
    if (listenFd < 0) {
        if (error) *error = why;
        return false;
    }
    const CollectorLimits& limits = impl_->limits;
    impl_->daemon = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC, 0, nullptr, nullptr, &OnRequest, impl_.get(),
        MHD_OPTION_LISTEN_SOCKET, listenFd, MHD_OPTION_CONNECTION_LIMIT, limits.maxConnections,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits.connectionMemoryBytes, MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(limits.idleTimeout.count()), MHD_OPTION_NOTIFY_COMPLETED, &OnCompleted, nullptr,
        MHD_OPTION_NOTIFY_CONNECTION, &OnConnection, impl_.get(), MHD_OPTION_END);
    if (!impl_->daemon) {
        ::close(listenFd);
        if (error) *error = "cannot serve on " + host + ":" + std::to_string(port_);
        return false;
    }
    impl_->reaper = std::thread([impl = impl_.get()] { impl->CutOverdue(); });
    return true;
}

void CollectorServer::Stop() {
    if (!impl_->daemon) return;
    // The listening socket is ours (handed over at start): taken back, then closed by us.
    const MHD_socket listenFd = MHD_quiesce_daemon(impl_->daemon);
    MHD_stop_daemon(impl_->daemon);
    impl_->daemon = nullptr;
    if (listenFd != MHD_INVALID_SOCKET) ::close(listenFd);
    {
        const std::lock_guard lock(impl_->openMutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->reaper.joinable()) impl_->reaper.join();
}

}  // namespace pw::collector
