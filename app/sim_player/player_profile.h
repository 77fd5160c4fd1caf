// How an automatic player plays, as data (players/profiles.json beside the tuning data): how fast
// it taps the machine, whether it presses buttons, how much of the time it is at the screen and
// in spells of what length, how many adverts an hour it agrees to watch and how long it takes to
// react. `popworks sim --player NAME` plays one; `popworks balance` plays a mix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw {

struct PlayerProfile {
    std::string name;
    double tapsPerSecond = 0.0;
    bool pressesButtons = false;
    double presentShare = 1.0;     // 0..1 of game time at the screen
    double sessionMinutes = 60.0;  // mean length of one spell at the screen
    std::optional<double> advertsPerHour;  // none: every advert offered is watched
    double reactionSeconds = 0.5;
};

// players/profiles.json of the content folder.
std::filesystem::path PlayerProfilesFile();

// The profiles of `file`, or nullopt with `why` said (unreadable, not JSON, a field missing or of
// the wrong type or out of range, a name twice).
std::optional<std::vector<PlayerProfile>> LoadPlayerProfiles(const std::filesystem::path& file, std::string& why);

// The profile called `name` in `profiles`, or null.
const PlayerProfile* FindProfile(const std::vector<PlayerProfile>& profiles, const std::string& name);

// "none, tapper or greedy": the names, for messages.
std::string ProfileNames(const std::vector<PlayerProfile>& profiles);

}  // namespace pw
