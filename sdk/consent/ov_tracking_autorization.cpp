/*
 * Keeps the consent flags and moves the consent sequence along by raising events. Each question
 * goes out as an event, and its answer comes back through AttInitialized or GDPRInitialized, which
 * set the flags before telling subscribers.
 */
#include "sdk/consent/ov_tracking_autorization.h"

#include "engine/platform/player_prefs.h"

namespace pw {

void OVTrackingAutorization::Init() {
    const PlayerPrefs& prefs = PlayerPrefs::Current();
    // Only a stored 1 counts as true, so a missing key reads the same as the 0 written by
    // ResetStoredAnswer.
    isGDPRAlreadyAnswered = prefs.HasKey(PP_GDPR_ANSWERED) && prefs.GetInt(PP_GDPR_ANSWERED) == 1;
    isGDPRCompliant = prefs.HasKey(PP_GDPR_CONSENT) && prefs.GetInt(PP_GDPR_CONSENT) == 1;
    // Set before the event: handlers run inside Raise and may reach Initialized before it returns.
    sequenceRunning_ = true;
    Initialisation.Raise();
}

void OVTrackingAutorization::InitializeAtt() { ATTInitialisation.Raise(); }

void OVTrackingAutorization::AttInitialized(bool result) {
    isATTCompliant = result;
    OnATTInitialized.Raise(result);
}

void OVTrackingAutorization::InitializeGDPR() { GDPRInitialisation.Raise(); }

void OVTrackingAutorization::GDPRInitialized(bool result) { GDPRInitialized(result, result, result); }

void OVTrackingAutorization::GDPRInitialized(bool isGdprCompliant, bool isCCPACOmpliant, bool iCOPPACompliant,
                                             ConsentRecord record) {
    if (record == ConsentRecord::Stored) {
        PlayerPrefs& prefs = PlayerPrefs::Current();
        prefs.SetInt(PP_GDPR_ANSWERED, 1);
        prefs.SetInt(PP_GDPR_CONSENT, isGdprCompliant ? 1 : 0);
    }
    // isGDPRAlreadyAnswered is not updated here; it keeps what Init read.
    isGDPRCompliant = isGdprCompliant;
    isCCPACompliant = isCCPACOmpliant;
    isCOPPACompliant = iCOPPACompliant;
    OnGDPRInitialized.Raise(isGDPRCompliant);
}

void OVTrackingAutorization::Initialized() {
    // Cleared first, so OnInitialized handlers already see the sequence as over.
    sequenceRunning_ = false;
    OnInitialized.Raise();
}

void OVTrackingAutorization::ClearConf() {
    // The stored answer stays, and the next Init reads it again.
    isGDPRAlreadyAnswered = isATTCompliant = isGDPRCompliant = isCCPACompliant = isCOPPACompliant = false;
    sequenceRunning_ = false;
    Initialisation.Clear();
    OnInitialized.Clear();
    ATTInitialisation.Clear();
    OnATTInitialized.Clear();
    GDPRInitialisation.Clear();
    OnGDPRInitialized.Clear();
}

void OVTrackingAutorization::ResetStoredAnswer() {
    PlayerPrefs& prefs = PlayerPrefs::Current();
    prefs.SetInt(PP_GDPR_ANSWERED, 0);
    prefs.SetInt(PP_GDPR_CONSENT, 0);
}

}  // namespace pw
