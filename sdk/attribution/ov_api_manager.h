// The tracking provider: every analytics event, and one "ga_user" event at start-up (once the
// platform's advertising identifier has arrived, a frame after the start), posted as a
// signed JSON request to the publisher's tracking endpoint through the engine's HTTP client,
// with the headers "Content-Type", "Authorization" ("hmac " + key id + " " + signature) and
// "User-Agent". Failed requests are logged and lost (no retry, no queue); events before the
// provider is initialised are dropped with a warning. The endpoint and the secret are settings
// (OVAPISettings); plain http only to loopback, so an address that is neither https nor loopback
// sends nothing.
#pragma once

#include <map>
#include <string>

#include "engine/net/http_request.h"
#include "sdk/analytics/ov_analytics_abstract.h"
#include "sdk/attribution/orvane_tracking.h"

namespace pw {

class OVAPIManager final : public OVAnalyticsAbstract<OVAPIManager> {
public:
    static constexpr const char* kModuleName = "APIManager";
    // The identifier inside an editor, which has none (the built game asks the platform).
    static constexpr const char* kEditorIdfa = "00000000-0000-0000-0000-000000000000";

    inline static bool isInit = false;
    inline static std::string _idfa;

    std::string ModuleVersion() const override { return kOVModuleVersion; }
    std::string ModuleName() const override { return kModuleName; }
    Vec4 LogColor() const override { return OVDebugSettings::settings().API; }
    void Initialize() override;

    void ProgressionEvent(LevelStatus statusOV, const std::string& level, const std::string& subLevel,
                          int score) override;
    void DesignEventSimple(const std::string& eventId, float eventValue) override;
    void DesignEventDictio(const std::string& eventId, const OVCustomFields& customFields, float eventValue) override;
    void AdEvent(AdAction adAction, AdType adType, const std::string& adSdkName, const std::string& adPlacement) override;

    static void NewEvent(const std::string& eventName, const std::string& value);
    static std::map<std::string, std::string> GetUserInfo();

    // The request of one event, as posted (for tests: what is signed is exactly `body`).
    struct Post {
        std::string url;
        std::string body;
        HttpHeaders headers;
    };
    static Post MakePost(const std::string& eventName, const std::string& value);

    // (evt, value) of each hub event.
    static Metrics ProgressionMetric(LevelStatus status, const std::string& level, const std::string& subLevel, int score);
    static Metrics DesignMetric(const std::string& eventId, float eventValue);
    static Metrics DesignMetric(const std::string& eventId, const OVCustomFields& customFields, float eventValue);
    static Metrics AdMetric(AdAction adAction, AdType adType, const std::string& adSdkName, const std::string& adPlacement);

    static void ResetForTests();

    void DescribeFields(FieldWriter& out) const override;

private:
    bool Ready() const;
};

}  // namespace pw
