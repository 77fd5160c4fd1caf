// The attribution and ad modules as the first scene places them: each logs its version, a
// reloaded first scene leaves one of each and every hub handler runs once, attribution starts at
// the first frame while advertising waits for the end of the consent sequence.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/ad_modules.h"
#include "content/scenes/attribution_modules.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "sdk/ads/ov_max.h"
#include "sdk/ads/ov_mediation.h"
#include "sdk/ads/ov_mediation_manager.h"
#include "sdk/attribution/ov_adjust.h"
#include "sdk/attribution/ov_mmp.h"
#include "sdk/attribution/ov_mmp_manager.h"
#include "sdk/consent/ov_tracking_autorization.h"
#include "sdk/services/ad_network.h"

namespace pw::test {
namespace {

// Builds the attribution and ad modules as scene 0 and follows them mainly by counting matching
// lines in the captured log. The fixture installs in-memory preferences before any module exists;
// its destructor withdraws them and resets the static state of OVMax and OVAdjust, which would
// otherwise reach the next test. Loading the scene creates the modules, running frames starts
// them, and the tests raise hub and consent events by hand to drive the rest.
class ServiceModules : public ::testing::Test {
protected:
    ServiceModules() {
        // Members are initialised before this body runs, so prefs is already filled although it is
        // declared further down. Only a raw pointer is passed; the fixture keeps ownership.
        PlayerPrefs::SetCurrent(prefs.get());
        runtime.RegisterScene(0, "Opening", [] {
            content::BuildAttributionModules();
            content::BuildAdModules();
        });
    }
    ~ServiceModules() override {
        // Runs while prefs still exists, since members are destroyed after this body: runtime
        // first, then prefs.
        PlayerPrefs::SetCurrent(nullptr);
        OVMax::ResetForTests();
        OVAdjust::ResetForTests();
    }
    size_t Lines(const LogCapture& log, const std::string& text) const {
        size_t n = 0;
        // Adds 0 or 1 per line, so a line holding the text twice still counts once.
        for (const auto& line : log.Lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }
    std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::InMemory();
    Runtime runtime;
};

TEST_F(ServiceModules, AReloadedFirstSceneLeavesOneOfEachAndEveryHandlerRunsOnce) {
    LogCapture log;
    runtime.LoadScene(0);
    runtime.RunFrames(1);
    for (const char* name : {"MMP", "Adjust", "Mediation", "AdMediation"})
        EXPECT_EQ(Lines(log, std::string("[OV ") + name + "] Version : 3.1"), 1u) << name;

    for (int reload = 0; reload < 2; ++reload) {
        runtime.LoadScene(0);
        runtime.RunFrames(2);
    }
    EXPECT_EQ(runtime.FindObjectsOfType<OVMMPManager>().size(), 1u);
    EXPECT_EQ(runtime.FindObjectsOfType<OVAdjust>().size(), 1u);
    EXPECT_EQ(runtime.FindObjectsOfType<OVMediationManager>().size(), 1u);
    EXPECT_EQ(runtime.FindObjectsOfType<OVMax>().size(), 1u);
    EXPECT_EQ(runtime.FindObjectsOfType<services::AdNetwork>().size(), 1u) << "one network behind the one module";
    // One duplicate per reload and two reloads make 2 for each name.
    for (const char* name : {"MMP", "Mediation"})
        EXPECT_EQ(Lines(log, std::string("[OV ") + name + "] Module already initialized"), 2u) << name;
    EXPECT_EQ(Lines(log, "[OV MMP] Initialization started"), 1u) << "a duplicate never starts attribution again";

    // Hub events after the reloads reach the surviving modules once each.
    OVMMP::Init();
    // One line from the first start and one from the Init call above make 2; a handler left by a
    // duplicate would push the count higher.
    EXPECT_EQ(Lines(log, "[OV Adjust] Initiallization started"), 2u);
    OVMediation::Get().OnInterAdRevenuePaidEvent.Raise("inter-unit", OVadInfo("inter-unit", "INTER", "StandInNetwork", "", "Swipe Interstial", "", 0.01, "exact"));
    EXPECT_EQ(Lines(log, "[OV Mediation] Interstitial Impression validated"), 1u);
}

TEST_F(ServiceModules, AttributionStartsAtTheFirstFrameAdvertisingAfterConsent) {
    LogCapture log;
    runtime.LoadScene(0);
    // Checked before any frame has run, so only creation has happened.
    EXPECT_EQ(Lines(log, "[OV MMP] Initialization started"), 0u) << "nothing starts during creation";
    runtime.RunFrames(3);
    EXPECT_EQ(Lines(log, "[OV MMP] Initialization started"), 1u);
    EXPECT_EQ(Lines(log, "[OV Adjust] Initiallization started"), 1u);
    EXPECT_EQ(Lines(log, "[OV Mediation] Initialization started"), 0u) << "advertising waits for consent";

    // No frame follows: the handler runs inside Raise, and the line must be there as soon as it
    // returns.
    OVTrackingAutorization::OnInitialized.Raise();
    EXPECT_EQ(Lines(log, "[OV Mediation] Initialization started"), 1u);
}

}  // namespace
}  // namespace pw::test
