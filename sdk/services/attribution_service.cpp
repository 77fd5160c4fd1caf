/*
 * Start, TrackEvent and TrackAdRevenue each build one Received record and hand it to Append, which
 * keeps it in memory and then writes it as a JSON line. The configuration, the started flag, the
 * history and the file override share one function-local State. AttributeTo runs the other way: it
 * records nothing and calls back into the game.
 */
#include "sdk/services/attribution_service.h"

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"

namespace pw::services {

namespace {
struct State {
    AttributionService::Config config;
    bool started = false;
    BoundedHistory<AttributionService::Received> calls;
    std::filesystem::path file;
};
State& S() {
    static State state;
    return state;
}

// Empty texts are left out, so a plain event gives only "kind" and "token". Revenue is tested for
// presence, not value, so a revenue of 0 is still written.
void Append(const AttributionService::Received& r) {
    S().calls.push_back(r);
    nlohmann::ordered_json line;
    line["kind"] = r.kind;
    if (!r.token.empty()) line["token"] = r.token;
    if (r.revenue) line["revenue"] = *r.revenue;
    if (!r.currency.empty()) line["currency"] = r.currency;
    if (!r.network.empty()) line["network"] = r.network;
    if (!r.adUnit.empty()) line["adUnit"] = r.adUnit;
    if (!r.placement.empty()) line["placement"] = r.placement;
    const std::filesystem::path path = S().file.empty() ? DataDirectory() / AttributionService::kFileName : S().file;
    // With the replace handler, invalid UTF-8 in a name becomes a replacement character; the
    // default handler would throw out of the tracking call.
    const std::string error =
        AppendToFile(path, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    if (!error.empty()) Log::Warning("attribution stand-in: " + error);
}
}  // namespace

void AttributionService::Start(Config config) {
    S().config = std::move(config);
    S().started = true;
    Received r;
    r.kind = "start";
    r.token = S().config.appToken.empty() ? "" : "app token set";  // the token itself stays out of the record
    Append(r);
}

void AttributionService::TrackEvent(const std::string& token, std::optional<double> revenue, const std::string& currency) {
    Received r;
    r.kind = "event";
    r.token = token;
    r.revenue = revenue;
    r.currency = currency;
    Append(r);
}

void AttributionService::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                        const std::string& network, const std::string& adUnit,
                                        const std::string& placement) {
    Append(Received{"ad_revenue", source, revenue, currency, network, adUnit, placement});
}

void AttributionService::AttributeTo(const std::string& network) {
    // Before Start, or with no callback configured, the attribution is dropped, not kept for
    // later.
    if (S().started && S().config.attributionChanged) S().config.attributionChanged(network);
}

const BoundedHistory<AttributionService::Received>& AttributionService::Calls() { return S().calls; }
void AttributionService::SetFile(std::filesystem::path path) { S().file = std::move(path); }
// This also drops the callback and the SetFile override, so later calls go to the data directory
// again.
void AttributionService::Reset() { S() = State{}; }

}  // namespace pw::services
