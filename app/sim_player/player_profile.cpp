/*
 * Reads the player profiles from a JSON file and looks them up by name. LoadPlayerProfiles checks
 * each entry in turn, with Number for the numeric fields, and gives either the full list or
 * nothing, with the reason in why. FindProfile serves both the check for repeated names during
 * loading and the caller's later lookup, and ProfileNames words the choices for a message.
 */
#include "app/sim_player/player_profile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/content_directory.h"

namespace pw {

namespace {

using Json = nlohmann::json;

bool Number(const Json& p, const char* key, double low, double high, double& out, std::string& why) {
    const auto it = p.find(key);
    if (it == p.end() || !it->is_number()) {
        why = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = it->get<double>();
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    if (!(out >= low && out <= high)) {
        std::ostringstream s;
        s << "\"" << key << "\" must lie between " << low << " and " << high;
        why = s.str();
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path PlayerProfilesFile() { return ContentDirectory() / "players" / "profiles.json"; }

std::optional<std::vector<PlayerProfile>> LoadPlayerProfiles(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "the player profiles " + file.string() + " cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, text that is not JSON gives a discarded value; it is not an
    // object, so the test below refuses it along with JSON of the wrong shape.
    const Json json = Json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("profiles") || !json["profiles"].is_array()) {
        why = "the player profiles " + file.string() + " are not a JSON object with a \"profiles\" list";
        return std::nullopt;
    }
    std::vector<PlayerProfile> out;
    for (const Json& p : json["profiles"]) {
        PlayerProfile profile;
        std::string fault;
        const bool named = p.is_object() && p.contains("name") && p["name"].is_string() && !p["name"].get<std::string>().empty();
        if (named) profile.name = p["name"].get<std::string>();
        // Each earlier entry is already in the list, so its size plus one is this entry's place: a
        // nameless third entry is called "profile 3".
        const std::string who = named ? "profile \"" + profile.name + "\"" : "profile " + std::to_string(out.size() + 1);
        if (!named) fault = "\"name\" must be a text";
        double adverts = 0.0;
        // The chain stops at the first failed check, so fault names the first problem in the
        // entry. Starting with named also keeps the lookups away from an entry that is not an
        // object.
        const bool ok = named && Number(p, "tapsPerSecond", 0.0, 30.0, profile.tapsPerSecond, fault) &&
                        Number(p, "presentShare", 0.0, 1.0, profile.presentShare, fault) &&
                        Number(p, "sessionMinutes", 0.1, 1e6, profile.sessionMinutes, fault) &&
                        Number(p, "reactionSeconds", 1.0 / 60.0, 3600.0, profile.reactionSeconds, fault) &&
                        (p.contains("pressesButtons") && p["pressesButtons"].is_boolean() ? true
                                                                                          : (fault = "\"pressesButtons\" must be true or false", false)) &&
                        (p.contains("advertsPerHour") && p["advertsPerHour"].is_null()
                             ? true
                             : Number(p, "advertsPerHour", 0.0, 3600.0, adverts, fault));
        if (!ok) {
            why = "the player profiles " + file.string() + ": " + who + ": " + fault;
            return std::nullopt;
        }
        // Indexing a const JSON object needs the key to exist, which the checks above have made
        // certain for both fields read here.
        profile.pressesButtons = p["pressesButtons"].get<bool>();
        // null leaves the rate unset, which AutoPlayer takes as no hourly limit; a missing key has
        // already been refused.
        if (!p["advertsPerHour"].is_null()) profile.advertsPerHour = adverts;
        // FindProfile returns the first match, so a second profile of the same name could never be
        // chosen.
        if (FindProfile(out, profile.name)) {
            why = "the player profiles " + file.string() + ": " + who + " is named twice";
            return std::nullopt;
        }
        out.push_back(profile);
    }
    if (out.empty()) {
        why = "the player profiles " + file.string() + " name no profile";
        return std::nullopt;
    }
    return out;
}

// The pointer leads into the caller's vector and holds only while that vector is alive and
// unchanged; an unknown name gives null.
const PlayerProfile* FindProfile(const std::vector<PlayerProfile>& profiles, const std::string& name) {
    for (const PlayerProfile& p : profiles)
        if (p.name == name) return &p;
    return nullptr;
}

std::string ProfileNames(const std::vector<PlayerProfile>& profiles) {
    std::string out;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        // Three names read "a, b or c", two read "a or b", and a single name stands alone.
        if (i > 0) out += i + 1 == profiles.size() ? " or " : ", ";
        out += profiles[i].name;
    }
    return out;
}

}  // namespace pw
