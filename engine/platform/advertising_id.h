// The platform's advertising identifier, as our desktop platform serves it: a random id made
// once per install and kept in the data folder's "advertising-id" file (install_id.h), or the
// all-zero id while the player has not allowed tracking (tracking_prompt.h), as a phone gives
// an app that may not track. A refusal leaves the stored id alone and creates none. The engine
// hands it out asynchronously (engine/core/advertising_id_request.h); this is the answer.
#pragma once

#include <filesystem>
#include <string>

namespace pw {

inline constexpr const char* kZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";
inline constexpr const char* kAdvertisingIdFile = "advertising-id";

// The identifier for the player of the data folder `directory`.
std::string AdvertisingId(const std::filesystem::path& directory);

}  // namespace pw
