// The in-process service stand-ins keep what they were told in memory for tests to read. A game
// left running calls them without end (every advert load, every ad event, every revenue report),
// so each keeps only its newest calls, the latest last; the call files keep them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "sdk/services/ad_network.h"
#include "sdk/services/analytics_service.h"
#include "sdk/services/attribution_service.h"
#include "tests/support/fresh_profile.h"

namespace pw::test {
namespace {

using services::AdNetwork;
using services::AnalyticsService;
using services::AttributionService;

struct Recorder {
    size_t size, dropped, capacity;
    std::string newest;  // what the last kept call says
};

template <class History, class Text>
Recorder Of(const History& h, Text text) {
    return {h.size(), h.dropped(), h.capacity(), h.empty() ? std::string() : text(h.back())};
}

size_t LinesIn(const std::filesystem::path& file) {
    std::ifstream in(file);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

TEST(StandInCallHistory, EachStandInKeepsItsNewestCallsOnly) {
    FreshProfile profile{3};
    Runtime runtime;
    AdNetwork& network = GameObject::Create("AdNetwork").AddComponent<AdNetwork>();
    AnalyticsService::Reset();
    AttributionService::Reset();
    const std::filesystem::path attributionFile = profile.dir() / AttributionService::kFileName;
    AttributionService::SetFile(attributionFile);

    struct Case {
        const char* name;
        std::function<void(size_t)> call;  // the i-th call
        std::function<Recorder()> recorder;
        std::function<std::string(size_t)> says;  // what the record of the i-th call says
        std::filesystem::path file;  // where every call also lands, if anywhere
    } cases[] = {
        {"ad network",
         [&](size_t i) { network.SetDoNotSell(i % 2 == 1); },
         [&] { return Of(network.calls(), [](const std::string& s) { return s; }); },
         [](size_t i) { return i % 2 == 1 ? "do not sell true" : "do not sell false"; }, {}},
        {"analytics service",
         [](size_t i) { AnalyticsService::AddDesignEvent("Call:" + std::to_string(i), 1.0f); },
         [] { return Of(AnalyticsService::Calls(), [](const auto& j) { return j["eventId"].template get<std::string>(); }); },
         [](size_t i) { return "Call:" + std::to_string(i); }, profile.dir() / AnalyticsService::kCallFile},
        {"attribution service",
         [](size_t i) { AttributionService::TrackEvent("token-" + std::to_string(i)); },
         [] { return Of(AttributionService::Calls(), [](const auto& r) { return r.token; }); },
         [](size_t i) { return "token-" + std::to_string(i); }, attributionFile},
    };
    for (Case& c : cases) {
        const size_t capacity = c.recorder().capacity;
        const size_t calls = 2 * capacity + 7;
        for (size_t i = 0; i < calls; ++i) c.call(i);
        const Recorder r = c.recorder();
        EXPECT_EQ(r.size, capacity) << c.name;
        EXPECT_EQ(r.dropped, calls - capacity) << c.name;
        EXPECT_EQ(r.newest, c.says(calls - 1)) << c.name;
        if (!c.file.empty()) {
            EXPECT_EQ(LinesIn(c.file), calls) << c.name << ": the file keeps every call";
        }
    }
    AnalyticsService::Reset();
    AttributionService::Reset();
}

}  // namespace
}  // namespace pw::test
