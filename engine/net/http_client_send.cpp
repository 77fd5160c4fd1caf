// The client's two shorthands, the same for either transport (see http_client.h): each fills a
// request and hands it to the transport's Send.
#include <algorithm>
#include <utility>

#include "engine/net/http_client.h"

namespace pw {

HttpClient::RequestId HttpClient::SendGet(const std::string& url, Completion completion, double totalTimeoutSeconds) {
    HttpRequest request;
    request.url = url;
    request.totalTimeoutSeconds = totalTimeoutSeconds;
    // Never wait longer for the connection than for the whole answer.
    request.connectTimeoutSeconds = std::min(request.connectTimeoutSeconds, totalTimeoutSeconds);
    return Send(std::move(request), std::move(completion));
}

HttpClient::RequestId HttpClient::SendPost(const std::string& url, std::string body, HttpHeaders headers,
                                           Completion completion, double totalTimeoutSeconds) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = std::move(body);
    request.headers = std::move(headers);
    request.totalTimeoutSeconds = totalTimeoutSeconds;
    request.connectTimeoutSeconds = std::min(request.connectTimeoutSeconds, totalTimeoutSeconds);
    return Send(std::move(request), std::move(completion));
}

}  // namespace pw
