/*
 * Drives the consent sequence by reacting to the hub: start leads to ATT, its answer to the
 * lookup, the location to GDPR, and that answer to the end. Apart from the lookup and any open
 * panel, the steps run nested inside one another's event raises. Neither answer's value changes
 * the route.
 */
#include "sdk/consent/ov_tracking_autorization_manager.h"

#include "sdk/consent/localisation_utils.h"
#include "sdk/consent/ov_tracking_autorization.h"

namespace pw {

using Hub = OVTrackingAutorization;

void OVTrackingAutorizationManager::InitializeCallbacks() {
    Subscribe(Hub::Initialisation, [this] {
        Log("Start Initialization");
        Initialize();
    });
    Subscribe(Hub::OnATTInitialized, [this](bool result) { EndATT(result); });
    Subscribe(Hub::OnGDPRInitialized, [this](bool result) { EndGDPR(result); });
}

void OVTrackingAutorizationManager::OnStart() { Hub::Init(); }

void OVTrackingAutorizationManager::Initialize() {
    Log("Fetching localization...");
    StartATT();
}

void OVTrackingAutorizationManager::StartATT() { Hub::InitializeAtt(); }

// The result is unused because a refusal is already in the hub's flags and the lookup is needed
// either way.
void OVTrackingAutorizationManager::EndATT(bool) {
    // The answer arrives in a later frame; the manager lives for the whole run (and a hub
    // subscription of a destroyed manager is gone), so a handle guards the rare end of a run.
    LocalisationUtils::GetLocalisationCode([self = Ref<OVTrackingAutorizationManager>(this)](const Location& location) {
        if (auto* manager = self.get()) manager->InitWithLocalisation(location);
    });
}

void OVTrackingAutorizationManager::InitWithLocalisation(const Location& location) {
    // Only the log differs; a failed lookup continues the sequence too.
    if (location.countryCode.empty()) {
        Log("Couldn't retrieve localisation code !");
    } else {
        Log("Localisation found : {" + location.countryCode + " ; " + location.regionCode + "}");
    }
    // Must precede InitializeGDPR, whose handler reads Hub::location during the call.
    Hub::location = location;
    Hub::InitializeGDPR();
}

void OVTrackingAutorizationManager::EndGDPR(bool) {
    // Logged before Initialized, which lets advertising start.
    LogResult();
    Hub::Initialized();
}

void OVTrackingAutorizationManager::LogResult() {
    // One missing consent is enough for the error log: with ATT denied and the rest granted it
    // prints False for ATT only, and EndGDPR still finishes the sequence. The IAB string is
    // printed but not tested.
    if (Hub::HasFullConsent()) {
        Log("Initialization succeded !");
        return;
    }
    LogError(std::string("Initialization failed with current status :") + "\n\tATT Consent : " +
             FlagText(Hub::isATTCompliant) + "\n\tGDPR Consent : " + FlagText(Hub::isGDPRCompliant) +
             "\n\tCCPA Consent : " + FlagText(Hub::isCCPACompliant) + "\n\tCOPPA Consent : " +
             FlagText(Hub::isCOPPACompliant) + "\n\tIAB Compliant : " + Hub::TcfV2String);
}

}  // namespace pw
