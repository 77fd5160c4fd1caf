#include "sdk/attribution/ov_api_manager.h"

#include <chrono>

#include "engine/core/advertising_id_request.h"
#include "engine/core/field_writer.h"
#include "engine/net/http_client.h"
#include "engine/platform/application.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/log.h"
#include "sdk/attribution/ov_api_helpers.h"
#include "sdk/attribution/ov_api_settings.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw {

namespace {
// The device's clock, as every wall-clock read of the game (a test or `--date` sets it).
std::string UnixSecondsText() {
    const auto now = LocalClock::Now().time.time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}
// Taken once, at the first event of the process: one session per launch, whatever the clock
// says later.
const std::string& SessionId() {
    static const std::string id = UnixSecondsText();
    return id;
}
// The operating system and device model the requests name: a page cannot tell which device it
// runs on (and the browser sends its own User-Agent in place of ours).
#ifdef __EMSCRIPTEN__
constexpr const char* kOperatingSystem = "Web";
constexpr const char* kDeviceModel = "Popworks browser";
#else
constexpr const char* kOperatingSystem = "Linux";
constexpr const char* kDeviceModel = "Popworks desktop";
#endif
// The endpoint answers with a line of JSON; nothing it may say is worth more than this.
constexpr size_t kMaxAnswerBytes = 4 * 1024;
const OVAPISettings* Settings() {
    if (!Runtime::Exists()) return nullptr;
    return OVSettingsStore::Get().Load<OVAPISettings>(OVAPISettings::kResourcePath);
}
}  // namespace

void OVAPIManager::ResetForTests() {
    isInit = false;
    _idfa.clear();
}

// Events refused here are lost, not queued for later.
bool OVAPIManager::Ready() const {
    if (isInit) return true;
    LogWarning("not initialised: event dropped");
    return false;
}

void OVAPIManager::Initialize() {
    if (isInit) {
        LogWarning("already initialised");
        return;
    }
    // Set before the identifier is requested, so events raised while it is pending already pass
    // Ready.
    isInit = true;
    const OVAPISettings* settings = Settings();
    // Has to come before the first NewEvent, because MakePost signs with the secret held at that
    // moment.
    if (settings) OVAPIHelpers::SetSecret(settings->secret);
    if (!settings || settings->trackingHost.empty()) Log("no tracking host set: tracking is off");
    // Taken once here, so a late identifier does not shift it. If Initialize runs at second 1000
    // and the identifier arrives at 1003, the event has value "1000" and time "1003".
    const std::string time = UnixSecondsText();
    if (Application::IsEditor()) {
        // An editor has no advertising identifier to wait for.
        _idfa = kEditorIdfa;
        NewEvent("ga_user", time);
        return;
    }
    // Events forwarded before the identifier arrives are posted with it still empty.
    AdvertisingIdRequests::Get().Request([time](const std::string& identifier) {
        _idfa = identifier;
        NewEvent("ga_user", time);
    });
}

Metrics OVAPIManager::ProgressionMetric(LevelStatus status, const std::string& level, const std::string& subLevel,
                                        int score) {
    // Joined as they are: a negative score is a score too ("La" and -1 give "La-1").
    return Metrics{ToString(status), level + subLevel + IntText(score), ""};
}
Metrics OVAPIManager::DesignMetric(const std::string& eventId, float eventValue) {
    return Metrics{eventId, FloatText(eventValue), ""};
}
Metrics OVAPIManager::DesignMetric(const std::string& eventId, const OVCustomFields& customFields, float eventValue) {
    return Metrics{eventId, FloatText(eventValue) + "-" + CustomFieldsText(customFields), ""};
}
Metrics OVAPIManager::AdMetric(AdAction adAction, AdType adType, const std::string& adSdkName,
                               const std::string& adPlacement) {
    return Metrics{ToString(adAction) + "-" + ToString(adType), adSdkName + "-" + adPlacement, ""};
}

void OVAPIManager::ProgressionEvent(LevelStatus status, const std::string& level, const std::string& subLevel, int score) {
    if (!Ready()) return;
    const Metrics m = ProgressionMetric(status, level, subLevel, score);
    NewEvent(m.evt, m.value);
}
void OVAPIManager::DesignEventSimple(const std::string& eventId, float eventValue) {
    if (!Ready()) return;
    const Metrics m = DesignMetric(eventId, eventValue);
    NewEvent(m.evt, m.value);
}
void OVAPIManager::DesignEventDictio(const std::string& eventId, const OVCustomFields& fields, float eventValue) {
    if (!Ready()) return;
    const Metrics m = DesignMetric(eventId, fields, eventValue);
    NewEvent(m.evt, m.value);
}
void OVAPIManager::AdEvent(AdAction action, AdType type, const std::string& sdk, const std::string& placement) {
    if (!Ready()) return;
    const Metrics m = AdMetric(action, type, sdk, placement);
    NewEvent(m.evt, m.value);
}

// Built afresh for each post, so the identifier is included as soon as it is known. The user_id
// entry is not copied into the body by MakePost.
std::map<std::string, std::string> OVAPIManager::GetUserInfo() {
    return {{"bundle_id", Application::Identifier()}, {"user_id", Application::DeviceId()}, {"session_id", SessionId()},
            {"idfa", _idfa}, {"os", kOperatingSystem}, {"build", Application::Version()}};
}

OVAPIManager::Post OVAPIManager::MakePost(const std::string& eventName, const std::string& value) {
    auto info = GetUserInfo();
    // These are positional and all strings, so the order has to follow the struct's declaration; a
    // swapped pair would still compile.
    const OrvaneTracking body{info["idfa"], info["bundle_id"], info["session_id"], info["os"], info["build"],
                              {Metrics{eventName, value, UnixSecondsText()}}};
    Post post;
    const OVAPISettings* settings = Settings();
    post.url = settings ? settings->TrackingUrl() : "";
    // The body is serialised once, and the token below is computed over this same string.
    // Serialising again after a change would break the match between signature and content.
    post.body = body.ToJson();
    post.headers = {{"Content-Type", "application/json"},
                    {"Authorization", "hmac " + OVAPIHelpers::GetBitString() + " " + OVAPIHelpers::CreateToken(post.body)},
                    {"User-Agent", kDeviceModel}};
    return post;
}

void OVAPIManager::NewEvent(const std::string& eventName, const std::string& value) {
    const OVAPISettings* settings = Settings();
    if (!settings || settings->trackingHost.empty()) return;  // tracking is off (said once, at start-up)
    Post post = MakePost(eventName, value);
    if (post.url.empty()) {
        Log::Warning("[OV APIManager] no usable tracking address (https, or http to loopback only): event not sent");
        return;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(post.url);
    request.body = std::move(post.body);
    request.headers = std::move(post.headers);
    // A signed post goes to the configured host and nowhere else: a redirect is not followed.
    request.maxRedirects = 0;
    request.maxAnswerBytes = kMaxAnswerBytes;
    // Its answer is only logged, so a headless run never holds a frame for it.
    request.gameReadsAnswer = false;
    HttpClient::Get().Send(std::move(request), [](const HttpResponse& response) {
        // The network library's detail in brackets can name the host, which stays out of the log.
        if (!response.ok()) Log::Warning("[OV APIManager] " + response.error.substr(0, response.error.find(" (")));
        else if (response.status != 200) Log::Warning("[OV APIManager] tracking refused: HTTP " + std::to_string(response.status));
        else Log::Info("API POST");
    });
}

void OVAPIManager::DescribeFields(FieldWriter& out) const {
    // The advertising identifier (_idfa) stays out: a dump is shared with people who need no device id.
    out.Field("isInit", isInit);
}

}  // namespace pw
