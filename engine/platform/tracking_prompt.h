// The platform's tracking permission: whether it asks the player before an app may track them
// (a phone platform without the prompt answers at once; the desktop front end says it asks, and
// the toolkit shows a small panel of our own), and the player's answer, which the platform
// remembers across launches, as a real one does, in stored settings under its own key. The
// platform's advertising identifier follows this answer (advertising_id.h). Main thread only.
#pragma once

namespace pw {

enum class TrackingStatus { NotDetermined, Authorized, Denied };

class TrackingPrompt {
public:
    static constexpr const char* kStoredKey = "PlatformTrackingStatus";

    static bool PlatformAsks();
    static void SetPlatformAsks(bool asks);
    static TrackingStatus Status();
    // The player's choice on the prompt.
    static void Answer(bool allowed);
    // Whether the platform lets an app track this player: never after a refusal, and on a
    // platform that asks, only once the player has allowed it.
    static bool TrackingAllowed();
    // The platform as in a fresh process, for tests (the stored answer is left alone).
    static void Reset();
};

}  // namespace pw
