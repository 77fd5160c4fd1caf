// One advert, one reward. A rewarded request joins any of its kind still pending at the ad module,
// and one advert's "success" then reaches every pending callback, so a second tap before the
// answer would be paid twice. A caller asks only while none of its own is pending.
//
// A request counts as pending exactly as long as the module holds its callback: Begin() hands out
// a token that the callback carries and this object only watches, so a caller never waits on an
// answer that may not come. With no ad module nothing holds the token and every tap asks again; a
// module that drops a pending callback unanswered frees the caller just the same.
#pragma once

#include <memory>

namespace pw {

class PendingAdRequest {
public:
    using Token = std::shared_ptr<const void>;

    PendingAdRequest() = default;
    // A copy (an instantiated button or panel) has asked for nothing yet.
    PendingAdRequest(const PendingAdRequest&) {}
    PendingAdRequest& operator=(const PendingAdRequest&) { return *this; }

    bool pending() const { return !token_.expired(); }
    // A token for a new request, to be captured by its callback.
    Token Begin() {
        auto token = std::make_shared<const Marker>();
        token_ = token;
        return token;
    }

private:
    struct Marker {};
    std::weak_ptr<const void> token_;
};

}  // namespace pw
