// Stand-in for the attribution service's SDK: it takes the configuration, the start, tracked
// events (token, optional revenue) and ad revenue, and appends each call it receives as one JSON
// line to "attribution-events.jsonl" in the data directory (or the file given), so a run can be
// checked afterwards; in memory it keeps the newest few thousand for tests. An attribution change is delivered through the configured callback when
// the service decides one (AttributeTo, for tests and runs that want one). Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/bounded_history.h"

namespace pw::services {

class AttributionService {
public:
    struct Config {
        std::string appToken;
        int environment = 0;
        int logLevel = 3;
        bool preinstallTracking = false;
        bool sendInBackground = true;
        std::function<void(const std::string& network)> attributionChanged;
    };
    struct Received {
        std::string kind;   // "start", "event", "ad_revenue"
        std::string token;  // the event token, or the revenue source
        std::optional<double> revenue;
        std::string currency, network, adUnit, placement;
    };

    static constexpr const char* kFileName = "attribution-events.jsonl";
    static constexpr const char* kMediationRevenueSource = "mediation_sdk";

    static void Start(Config config);
    static void TrackEvent(const std::string& token, std::optional<double> revenue = std::nullopt,
                           const std::string& currency = "");
    static void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                               const std::string& network, const std::string& adUnit, const std::string& placement);
    // The service attributes the install to `network`; the callback hears it.
    static void AttributeTo(const std::string& network);

    static const BoundedHistory<Received>& Calls();
    // Where the lines go; empty: the data directory's file.
    static void SetFile(std::filesystem::path path);
    static void Reset();
};

}  // namespace pw::services
