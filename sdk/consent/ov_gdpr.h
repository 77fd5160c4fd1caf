// The GDPR provider: asks with the consent panel where the GDPR applies and no consent is
// stored; the panel's accept button turns usable only with all three toggles on. The panel asks
// the player to accept the privacy policy, so it opens the policy too (PolicyLink).
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "sdk/consent/ov_gdpr_abstract.h"

namespace pw {

class OVGDPR final : public OVGdprAbstract<OVGDPR> {
public:
    Ref<GameObject> GPDR;   // the consent panel
    Ref<Button> PlayButton;  // its accept button
    int activeButton = 0;   // toggles currently on
    // The privacy-policy page the panel's link opens: the one the game's privacy button opens.
    std::string privacyPolicyUrl;

    std::string ModuleVersion() const override { return kOVModuleVersion; }
    std::string ModuleName() const override { return "LR GDPR"; }
    Vec4 LogColor() const override { return OVDebugSettings::settings().GDPR; }
    void OnAwake() override;
    void Initialize() override;
    void ShowGDPR() override;

    // Bound to the panel's accept button.
    void ValidateGDPR();
    // Bound to each of the panel's three toggles.
    void CheckToggle(bool value);
    // Bound to the panel's policy link: the page in the system browser.
    void PolicyLink();

    static constexpr int kTogglesNeeded = 3;

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw
