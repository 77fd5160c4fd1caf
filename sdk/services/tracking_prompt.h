// Stand-in for the platform's tracking-permission prompt, as the toolkit's ATT module uses it.
// Whether the platform asks at all is the platform's (a phone platform without the prompt
// answers at once; the desktop front end says it asks, and shows a small panel of our own). The
// platform remembers the player's answer across launches, as the real one does, in stored
// settings under its own key. Main thread only.
#pragma once

namespace pw::services {

enum class TrackingStatus { NotDetermined, Authorized, Denied };

class TrackingPrompt {
public:
    static constexpr const char* kStoredKey = "PlatformTrackingStatus";

    static bool PlatformAsks();
    static void SetPlatformAsks(bool asks);
    static TrackingStatus Status();
    // The player's choice on the prompt.
    static void Answer(bool allowed);
    // The platform as in a fresh process, for tests (the stored answer is left alone).
    static void Reset();
};

}  // namespace pw::services
