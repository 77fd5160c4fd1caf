// Base of the GDPR providers: on the hub's GDPRInitialisation they decide whether to ask and
// hand the answer back to the hub through GDPRAnswered.
#pragma once

#include "sdk/consent/ov_tracking_autorization.h"
#include "sdk/tools/ov_module_template.h"

namespace pw {

template <class T>
class OVGdprAbstract : public OVModuleChild<T> {
public:
    virtual void ShowGDPR() = 0;

    void InitializeCallbacks() override {
        this->Subscribe(OVTrackingAutorization::GDPRInitialisation, [this] {
            this->Log("Start Initializing...");
            this->Initialize();
        });
    }

    void GDPRAnswered(bool result, ConsentRecord record = ConsentRecord::Stored) {
        GDPRAnswered(result, result, result, record);
    }
    void GDPRAnswered(bool isGDPRCompliant, bool isCCPACompliant, bool isCOPPACompliant,
                      ConsentRecord record = ConsentRecord::Stored) {
        if (isGDPRCompliant) this->Log("Initialization Completed !");
        else this->LogError("Initialization Failed !");
        // The hub runs the rest of the sequence (advertising starts) before the summary below.
        OVTrackingAutorization::GDPRInitialized(isGDPRCompliant, isCCPACompliant, isCOPPACompliant, record);
        using Hub = OVTrackingAutorization;
        this->Log("Result : ");
        this->Log(std::string("   - Is GDPR Compliant ? : ") + FlagText(Hub::isGDPRCompliant));
        this->Log(std::string("   - Is COPPA Compliant ? : ") + FlagText(Hub::isCOPPACompliant));
        this->Log(std::string("   - Is CCPA Compliant ? : ") + FlagText(Hub::isCCPACompliant));
        this->Log("   - IAB Compliance string : " + Hub::TcfV2String);
    }
};

}  // namespace pw
