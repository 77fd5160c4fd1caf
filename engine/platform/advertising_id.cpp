// The platform's advertising identifier; see advertising_id.h.
#include "engine/platform/advertising_id.h"

#include "engine/platform/install_id.h"
#include "engine/platform/tracking_prompt.h"

namespace pw {

std::string AdvertisingId(const std::filesystem::path& directory) {
    if (!TrackingPrompt::TrackingAllowed()) return kZeroAdvertisingId;
    return LoadOrCreateIdFile(directory / kAdvertisingIdFile, "advertising id");
}

}  // namespace pw
