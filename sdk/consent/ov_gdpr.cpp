#include "sdk/consent/ov_gdpr.h"

#include "engine/core/field_writer.h"
#include "engine/platform/open_url.h"
#include "sdk/consent/localisation_utils.h"

namespace pw {

using Hub = OVTrackingAutorization;

void OVGDPR::OnAwake() {
    if (Button* button = PlayButton.get()) {
        button->onClick.AddNoArgs(Ref<OVGDPR>(this), &OVGDPR::ValidateGDPR, "OVGDPR.ValidateGDPR");
        button->interactable = activeButton == kTogglesNeeded;
    }
}

void OVGDPR::Initialize() {
    if (Hub::isGDPRAlreadyAnswered && Hub::isGDPRCompliant) {
        Log(std::string("GDPR already responded - Accepted : ") + FlagText(Hub::isGDPRCompliant));
        GDPRAnswered(true);
    } else if (LocalisationUtils::isGDPRApplied(Hub::location)) {
        ShowGDPR();
    } else {
        Log("No need for GDPR");
        // Only a lookup that found the player's country says so for good. Without one (offline,
        // slow, an unreadable answer) this session goes on, and the next launch asks again: an
        // answer stored now would stand for the player's consent without their ever seeing the
        // question.
        GDPRAnswered(true, Hub::location.countryCode.empty() ? ConsentRecord::ThisSessionOnly : ConsentRecord::Stored);
    }
}

void OVGDPR::ShowGDPR() {
    if (GameObject* panel = GPDR.get()) panel->SetActive(true);
    else LogError("no consent panel is set; the question waits");
}

void OVGDPR::ValidateGDPR() {
    if (GameObject* panel = GPDR.get()) {
        if (!panel->activeSelf()) return;  // not asking (a second press in the same frame)
        // Hidden before answering, since GDPRAnswered runs the rest of the sequence before it
        // returns.
        panel->SetActive(false);
    }
    GDPRAnswered(true);
}

void OVGDPR::CheckToggle(bool value) {
    // Counts changes, not states: three toggles on give 3 and unlock the button, one off again
    // gives 2 and locks it.
    activeButton += value ? 1 : -1;
    if (Button* button = PlayButton.get()) button->interactable = activeButton == kTogglesNeeded;
}

void OVGDPR::PolicyLink() {
    if (!OpenUrl(privacyPolicyUrl)) LogWarning("the privacy-policy page could not be opened");
}

void OVGDPR::DescribeFields(FieldWriter& out) const {
    out.Field("GPDR", GPDR);
    out.Field("PlayButton", PlayButton);
    out.Field("activeButton", activeButton);
    out.Field("privacyPolicyUrl", privacyPolicyUrl);
}

}  // namespace pw
