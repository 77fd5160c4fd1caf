// The ATT provider of this build. A platform without a tracking prompt needs no answer and
// grants at once; a platform with one (the desktop) shows our prompt panel the first time and
// afterwards answers with what the player chose then.
#pragma once

#include "engine/core/game_object.h"
#include "sdk/consent/ov_att_abstract.h"

namespace pw {

class OVPlatformATT final : public OVATTAbstract<OVPlatformATT> {
public:
    // The prompt panel (set in the scene); its buttons are bound to Allow and Deny.
    Ref<GameObject> ATTPanel;

    std::string ModuleVersion() const override { return kOVModuleVersion; }
    std::string ModuleName() const override { return "ATT"; }
    Vec4 LogColor() const override { return OVDebugSettings::settings().ATT; }
    void Request() override;
    void ShowATT() override;

    void Allow() { Answered(true); }
    void Deny() { Answered(false); }

    void DescribeFields(FieldWriter& out) const override;

private:
    void Answered(bool allowed);
    bool asking_ = false;
};

}  // namespace pw
