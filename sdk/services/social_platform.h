// Stand-in for the social platform's SDK, which the game initialises once at start-up and never
// talks to again. It records each initialisation call (app id and locale) so that tests and the
// headless runner can see it happened, and does nothing else. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace pw::services {

class SocialPlatform {
public:
    struct InitCall {
        std::string appId;
        std::string locale;
    };

    // The real SDK takes a completion callback; the game passes none and reads no outcome.
    static void Init(std::string appId, std::string locale);

    // True once Init has been called (the real SDK's own flag).
    static bool IsInitialized();

    // What was received, for tests and the headless runner's report.
    static const std::vector<InitCall>& Calls();
    // Forgets the calls and the initialised state (a fresh process, for tests).
    static void Reset();
};

}  // namespace pw::services
