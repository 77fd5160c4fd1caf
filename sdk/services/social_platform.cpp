/*
 * One function-local list holds all the state: Init appends to it, IsInitialized asks whether it
 * has entries, and Reset empties it, which undoes the initialisation as well.
 */
#include "sdk/services/social_platform.h"

namespace pw::services {

namespace {
std::vector<SocialPlatform::InitCall>& Recorded() {
    static std::vector<SocialPlatform::InitCall> calls;
    return calls;
}
}  // namespace

void SocialPlatform::Init(std::string appId, std::string locale) {
    Recorded().push_back({std::move(appId), std::move(locale)});
}

const std::vector<SocialPlatform::InitCall>& SocialPlatform::Calls() { return Recorded(); }

bool SocialPlatform::IsInitialized() { return !Recorded().empty(); }

void SocialPlatform::Reset() { Recorded().clear(); }

}  // namespace pw::services
