// The consent hub: the player's tracking consent flags and the events of the fixed consent
// sequence, tracking permission (ATT) first, then the geolocation lookup, then the GDPR
// question, then OnInitialized, on which advertising may start. The GDPR answer is kept in
// stored settings, so a player who accepted once is not asked again.
// Main thread only; handlers run synchronously in subscription order.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/consent/location.h"
#include "sdk/tools/ov_event.h"

namespace pw {

// Whether an answer to the GDPR question is kept for the next launches, or holds for this
// session only (the lookup failed: nobody knows yet whether the GDPR applies to this player).
enum class ConsentRecord : uint8_t { Stored, ThisSessionOnly };

class OVTrackingAutorization {
public:
    OVTrackingAutorization() = delete;

    static constexpr const char* PP_GDPR_ANSWERED = "isGdrpAnswered";
    static constexpr const char* PP_GDPR_CONSENT = "hasGdprConsent";

    inline static bool isGDPRAlreadyAnswered = false;
    inline static bool isATTCompliant = false;
    inline static bool isGDPRCompliant = false;
    inline static bool isCCPACompliant = false;
    inline static bool isCOPPACompliant = false;
    inline static std::string TcfV2String;
    inline static Location location;

    // From Init until OnInitialized is raised: the sequence may still put a question on screen.
    static bool IsSequenceRunning() { return sequenceRunning_; }

    static bool isIABCompliant() { return !TcfV2String.empty(); }
    static bool HasFullConsent() { return isATTCompliant && isGDPRCompliant && isCCPACompliant && isCOPPACompliant; }

    inline static OVEvent<> Initialisation;
    inline static OVEvent<> OnInitialized;
    inline static OVEvent<> ATTInitialisation;
    inline static OVEvent<bool> OnATTInitialized;
    inline static OVEvent<> GDPRInitialisation;
    inline static OVEvent<bool> OnGDPRInitialized;

    // Reads the stored answer, then raises Initialisation.
    static void Init();
    static void InitializeAtt();
    static void AttInitialized(bool result);
    static void InitializeGDPR();
    static void GDPRInitialized(bool result);
    // Stores the answer (asked: 1; consent: 1 or 0) unless it holds for this session only, sets
    // the flags, raises OnGDPRInitialized.
    static void GDPRInitialized(bool isGdprCompliant, bool isCCPACOmpliant, bool iCOPPACompliant,
                                ConsentRecord record = ConsentRecord::Stored);
    static void Initialized();
    // All five flags false and every event's subscribers gone (no sequence runs any more); the
    // consent string and location stay.
    static void ClearConf();
    // Writes 0 under both stored keys.
    static void ResetStoredAnswer();

private:
    inline static bool sequenceRunning_ = false;
};

// "True" or "False", as the consent logs print flags.
inline const char* FlagText(bool flag) { return flag ? "True" : "False"; }

}  // namespace pw
