// Keeps the consent sequence's geolocation lookup of a popworks program that a test runs (play,
// sim, balance) on this machine: a loopback server of the test's own that answers with a fixed
// place, at once or after a delay, or one that never answers, and the option that points the
// run at it. Every test that starts the program passes Option(): a run left to the built-in
// address would ask the outside network, and its answer would arrive whenever that network
// pleases.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/loopback_server.h"
#include "tests/support/silent_server.h"

namespace pw::test {

class ProgramGeolocation {
public:
    struct NeverAnswers {};

    // Answers every lookup with a place without the GDPR question, `delay` of wall-clock time
    // after it arrived (a slow service).
    explicit ProgramGeolocation(std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        answering_ = std::make_unique<LoopbackServer>();
        answering_->server().Get("/json", [this, delay](const httplib::Request&, httplib::Response& res) {
            ++lookups_;
            std::this_thread::sleep_for(delay);
            res.set_content(R"({"status":"success","countryCode":"US","region":"NY"})", "application/json");
        });
        answering_->Start();
    }
    // Takes every connection and never says a word: the lookup ends by its own timeout.
    explicit ProgramGeolocation(NeverAnswers) : silent_(std::make_unique<SilentServer>()) {}

    ProgramGeolocation(const ProgramGeolocation&) = delete;
    ProgramGeolocation& operator=(const ProgramGeolocation&) = delete;

    std::string Url() const { return answering_ ? answering_->Url("/json") : silent_->Url("/json"); }
    // " --set OVConsentSettings.geolocationUrl=<this server>", to append to a command line.
    std::string Option() const { return " --set OVConsentSettings.geolocationUrl=" + Url(); }
    // Lookups the answering server has received so far.
    int lookups() const { return lookups_.load(); }

private:
    std::atomic<int> lookups_{0};
    std::unique_ptr<LoopbackServer> answering_;
    std::unique_ptr<SilentServer> silent_;
};

}  // namespace pw::test
