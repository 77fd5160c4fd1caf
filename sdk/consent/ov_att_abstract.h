// Base of the tracking-permission (ATT) providers: on the hub's ATTInitialisation they ask
// (Request) and hand the answer back to the hub through ATTAnswered.
#pragma once

#include "sdk/consent/ov_tracking_autorization.h"
#include "sdk/tools/ov_module_template.h"

namespace pw {

template <class T>
class OVATTAbstract : public OVModuleChild<T> {
public:
    virtual void ShowATT() = 0;
    virtual void Request() = 0;

    void InitializeCallbacks() override {
        this->Subscribe(OVTrackingAutorization::ATTInitialisation, [this] {
            this->Log("Start Initializing");
            this->Initialize();
        });
    }
    void Initialize() override { Request(); }

    void ATTAnswered(bool result) {
        if (result) this->Log("Initialization Completed !");
        else this->LogError("Initialization Failed !");
        OVTrackingAutorization::AttInitialized(result);
    }
};

}  // namespace pw
