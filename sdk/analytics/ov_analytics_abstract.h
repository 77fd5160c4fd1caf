// Base of the analytics providers: each subscribes, when created, to every event of the hub;
// progression and design events are written to the module log before the provider forwards
// them (ad events are not logged). A provider is initialised by the hub's Initialisation.
#pragma once

#include <string>

#include "engine/core/number_text.h"
#include "sdk/analytics/ov_analytics.h"
#include "sdk/tools/ov_module_template.h"

namespace pw {

// The text form of the custom fields in the log: {key: value, ...} in key order.
std::string CustomFieldsText(const OVCustomFields& fields);

// T is the concrete provider, handed on to the module base. Because that base depends on T, its
// inherited members are reached through this-> below.
template <class T>
class OVAnalyticsAbstract : public OVModuleChild<T> {
public:
    // The four handlers below receive the hub's arguments unchanged, so a provider does its own
    // mapping to its service, including the score of -1.
    virtual void ProgressionEvent(LevelStatus statusOV, const std::string& level, const std::string& subLevel,
                                  int score) = 0;
    virtual void DesignEventSimple(const std::string& eventId, float eventValue) = 0;
    virtual void DesignEventDictio(const std::string& eventId, const OVCustomFields& customFields,
                                   float eventValue) = 0;
    virtual void AdEvent(AdAction adAction, AdType adType, const std::string& adSdkName,
                         const std::string& adPlacement) = 0;

    // A provider that overrides this must call it as well, or it hears nothing from the hub. The
    // handlers capture a raw this, so no subscription may outlive the module.
    void InitializeCallbacks() override {
        // Handlers run in subscription order, so this line is logged before Initialize runs, and
        // appears even when Initialize then gives up.
        this->Subscribe(OVAnalytics::Initialisation, [this] { this->Log("Initialization started"); });
        this->Subscribe(OVAnalytics::Initialisation, [this] { this->Initialize(); });
        // Logging is a subscription of its own, made before the forwarding one, so the event is in
        // the log even if the provider drops it. The score is logged as it came, -1 included.
        this->Subscribe(OVAnalytics::ProgressionEvent,
                        [this](LevelStatus status, const std::string& level, const std::string& subLevel, int score) {
                            this->Log("Progression Event triggered : { " + ToString(status) + " ; " + level + " ; " +
                                      subLevel + " ; " + IntText(score) + "}");
                        });
        this->Subscribe(OVAnalytics::ProgressionEvent,
                        [this](LevelStatus status, const std::string& level, const std::string& subLevel, int score) {
                            // Unqualified, this name is the provider's virtual method, while
                            // OVAnalytics::ProgressionEvent above is the hub's event. The override
                            // is chosen when the event arrives, not when it is subscribed.
                            ProgressionEvent(status, level, subLevel, score);
                        });
        this->Subscribe(OVAnalytics::DesignEventSimple, [this](const std::string& eventId, float value) {
            this->Log("Design Event triggered : {" + eventId + " ; " + FloatText(value) + "}");
        });
        this->Subscribe(OVAnalytics::DesignEventSimple,
                        [this](const std::string& eventId, float value) { DesignEventSimple(eventId, value); });
        this->Subscribe(OVAnalytics::DesignEventDictio,
                        [this](const std::string& eventId, const OVCustomFields& fields, float value) {
                            // Same wording as the simple event's log line, with the fields placed
                            // between the id and the value.
                            this->Log("Design Event triggered : {" + eventId + " ; " + CustomFieldsText(fields) +
                                      " ; " + FloatText(value) + "}");
                        });
        this->Subscribe(OVAnalytics::DesignEventDictio,
                        [this](const std::string& eventId, const OVCustomFields& fields, float value) {
                            DesignEventDictio(eventId, fields, value);
                        });
        // One subscription only, as there is no log line to put before it.
        this->Subscribe(OVAnalytics::AdEvent, [this](AdAction action, AdType type, const std::string& sdk,
                                                     const std::string& placement) {
            AdEvent(action, type, sdk, placement);
        });
    }
};

}  // namespace pw
