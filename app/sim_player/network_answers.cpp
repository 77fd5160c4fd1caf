/*
 * Blocks in 50 ms slices of wall time until a request finishes or none is pending.
 */
#include "app/sim_player/network_answers.h"

#include <chrono>

#include "engine/net/http_client.h"

namespace pw {

void AwaitNetworkAnswers(Runtime& runtime) {
    HttpClient* client = runtime.FindModule<HttpClient>();
    if (!client) return;
    while (client->pendingCount() > 0 && !client->WaitForFinished(std::chrono::milliseconds(50))) {
    }
}

}  // namespace pw
