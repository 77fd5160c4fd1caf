/*
 * Settles the tracking permission from the platform's status or, while that is undetermined, from
 * the prompt panel. Each route ends in one ATTAnswered call, which moves the consent sequence on.
 */
#include "sdk/consent/ov_platform_att.h"

#include "engine/core/field_writer.h"
#include "engine/platform/tracking_prompt.h"

namespace pw {

void OVPlatformATT::Request() {
    if (!TrackingPrompt::PlatformAsks()) {
        Log("Current platform : Android - No need for ATT");
        ATTAnswered(true);
        return;
    }
    const TrackingStatus status = TrackingPrompt::Status();
    if (status != TrackingStatus::NotDetermined) {
        Log(std::string("Tracking permission already answered - Allowed : ") +
            FlagText(status == TrackingStatus::Authorized));
        // Any settled status other than Authorized counts as a refusal.
        ATTAnswered(status == TrackingStatus::Authorized);
        return;
    }
    ShowATT();
}

void OVPlatformATT::ShowATT() {
    // Must be set before a button can be pressed, as Answered ignores presses while it is false.
    asking_ = true;
    if (GameObject* panel = ATTPanel.get()) panel->SetActive(true);
    else LogError("no tracking prompt panel is set; the question waits");
}

void OVPlatformATT::Answered(bool allowed) {
    if (!asking_) return;  // a second press of the panel's buttons
    asking_ = false;
    TrackingPrompt::Answer(allowed);
    if (GameObject* panel = ATTPanel.get()) panel->SetActive(false);
    // Comes last because it runs the hub's handlers synchronously; by then the answer is passed on
    // and the panel closed.
    ATTAnswered(allowed);
}

void OVPlatformATT::DescribeFields(FieldWriter& out) const {
    out.Field("ATTPanel", ATTPanel);
    out.Field("asking", asking_);
}

}  // namespace pw
