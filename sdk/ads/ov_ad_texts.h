// The fixed texts of the advert call contract: the statuses a show request's callback receives
// and the ad types named by the revenue events. Callers compare against these, never against
// their own spelling.
#pragma once

namespace pw {

struct OVAdStatus {
    static constexpr const char* kSuccess = "success";  // the only status the game treats as earned
    static constexpr const char* kFail = "fail";
    // Rewarded requests only: the advert is showing; the outcome follows later.
    static constexpr const char* kSucceeded = "succeeded";
};

struct OVAdType {
    static constexpr const char* kInter = "INTER";
    static constexpr const char* kBanner = "BANNER";
    static constexpr const char* kRewarded = "REWARDED";
    static constexpr const char* kCrosspromo = "XPROMO";
    static constexpr const char* kMrec = "MREC";
    static constexpr const char* kRewardedInter = "REWARDED_INTER";
};

}  // namespace pw
