/*
 * Makes the plan of a run, stores it, reads it back and checks reports against it. MakeBalancePlan
 * joins the options with the identity of the program and its content, WriteBalancePlan puts the
 * plan and its command lines on disk, and ReadBalancePlan rebuilds it in another process. Seed and
 * profile follow from the index through Player, so a job needs only the directory and a number.
 * RunKey ties the steps together: it is stored in the plan, stamped on reports by PlanStamp and
 * compared again by ReportBelongsToPlan.
 */
#include "app/balance/balance_plan.h"

#include <charconv>
#include <cmath>

#include "app/balance/build_identity.h"
#include "app/sim_player/player_profile.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/content_directory.h"

namespace pw {

namespace {

// Compared as a whole when a plan is read, so changing this text makes existing plan files
// unreadable.
constexpr const char* kPlanFormat = "popworks balance plan 1";
constexpr int kMaxWeight = 1000;

// The length of the repeating pattern: idle=2,casual=3,engaged=3 repeats every 8 players.
int MixTotal(const std::vector<PlayerShare>& mix) {
    int total = 0;
    for (const PlayerShare& s : mix) total += s.weight;
    return total;
}

}  // namespace

// Collects into a local list and moves it to mix only at the end, so after an error mix is as it
// was. The messages are sentence ends, such as "names no player", for the caller to put a subject
// before.
std::string ReadPlayerMix(std::string_view text, std::vector<PlayerShare>& mix) {
    std::string why;
    const std::optional<std::vector<PlayerProfile>> profiles = LoadPlayerProfiles(PlayerProfilesFile(), why);
    if (!profiles) return "cannot be checked: " + why;
    std::vector<PlayerShare> read;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // After a closing comma nothing is left and the loop would end as if the list were
        // complete, so "greedy," has to be caught here.
        if (comma != std::string_view::npos && text.empty()) return "ends with a comma";
        PlayerShare share;
        const std::size_t equals = item.find('=');
        // Without an equals sign the position is npos and substr takes the whole item; the weight
        // then keeps its default of 1.
        share.player = std::string(item.substr(0, equals));
        if (!FindProfile(*profiles, share.player))
            return "'" + share.player + "' is not a player profile (" + ProfileNames(*profiles) + ")";
        if (equals != std::string_view::npos) {
            const std::string_view weight = item.substr(equals + 1);
            // from_chars may stop early, so the end is checked as well: "3x" is refused there,
            // while an empty or overflowing number comes back as an error and "-3" fails the lower
            // bound.
            const auto [end, error] = std::from_chars(weight.data(), weight.data() + weight.size(), share.weight);
            if (error != std::errc() || end != weight.data() + weight.size() || share.weight < 1 || share.weight > kMaxWeight)
                return "the weight of '" + share.player + "' must be a whole number from 1 to " + std::to_string(kMaxWeight);
        }
        for (const PlayerShare& s : read)
            if (s.player == share.player) return "'" + share.player + "' is named twice";
        read.push_back(share);
    }
    if (read.empty()) return "names no player";
    mix = std::move(read);
    return {};
}

PlannedPlayer BalancePlan::Player(int index) const {
    PlannedPlayer p;
    p.index = index;
    p.seed = options.firstSeed + static_cast<std::uint64_t>(index);
    // Walks the pattern by subtracting weights. For index 11 of idle=2,casual=3,engaged=3 the slot
    // is 11 % 8 = 3; idle takes off 2, and the 1 left is below 3, so the player is casual. The
    // lower bound of 1 avoids a modulo by zero when the mix is empty, and the profile name then
    // stays empty.
    int slot = index % std::max(1, MixTotal(options.mix));
    for (const PlayerShare& s : options.mix) {
        if (slot < s.weight) {
            p.player = s.player;
            break;
        }
        slot -= s.weight;
    }
    return p;
}

std::string BalancePlan::RunKey() const {
    // The key is a digest of this text, so renaming, reordering or adding a field changes every
    // key and makes stored plans and reports unusable. Player count, first seed and mix are left
    // out on purpose of the comparison: a plan extended from 100 to 200 players still accepts the
    // first 100 reports, whose index, seed and profile are checked separately.
    const nlohmann::ordered_json decides = {{"version", version},     {"build", build},     {"content", content},
                                            {"minutes", options.minutes}, {"date", options.date}, {"overrides", options.overrides}};
    return Sha256Hex(decides.dump());
}

std::filesystem::path BalancePlan::ReportPath(int index) const { return dir / "players" / (std::to_string(index) + ".json"); }
std::filesystem::path BalancePlan::FailedPath(int index) const { return dir / "players" / (std::to_string(index) + ".failed"); }
std::filesystem::path BalancePlan::LogPath(int index) const { return dir / "players" / (std::to_string(index) + ".log"); }
std::filesystem::path BalancePlan::DataRoot() const { return dir / "data"; }

std::string ShellQuote(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        // it's becomes 'it'\''s', and an empty text becomes '', which a shell still passes as an
        // argument.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

std::string BalancePlan::JobLine(int index) const {
    // The same arguments as StartPlayer in balance_run.cpp passes to execv, so a change to the
    // player command has to be made in both. There no shell is involved and nothing is quoted.
    return ShellQuote(program.string()) + " balance player " + ShellQuote(dir.string()) + " " + std::to_string(index);
}

std::string BalancePlan::MergeLine() const { return ShellQuote(program.string()) + " balance merge " + ShellQuote(dir.string()); }

nlohmann::ordered_json BalancePlan::ToJson() const {
    nlohmann::ordered_json mix = nlohmann::ordered_json::array();
    for (const PlayerShare& s : options.mix) mix.push_back({{"player", s.player}, {"weight", s.weight}});
    // The plan's own directory is not stored; ReadBalancePlan takes it from where it found the
    // file.
    return {{"format", kPlanFormat},
            {"version", version},
            {"build", build},
            {"content", content},
            {"program", program.string()},
            {"players", options.players},
            {"minutes", options.minutes},
            {"firstSeed", options.firstSeed},
            {"date", options.date},
            {"overrides", options.overrides},
            {"mix", mix},
            {"contentDir", options.contentDir},
            {"runKey", RunKey()}};
}

std::optional<BalancePlan> MakeBalancePlan(const BalancePlanOptions& options, const std::filesystem::path& dir, std::string& why) {
    BalancePlan plan;
    plan.options = options;
    std::error_code error;
    plan.dir = std::filesystem::absolute(dir, error);
    if (error) {
        why = "cannot resolve " + dir.string() + ": " + error.message();
        return std::nullopt;
    }
    // Jobs may start in another working directory, where a relative path would lead elsewhere. An
    // empty one stays empty because it stands for the installed content.
    if (!plan.options.contentDir.empty()) plan.options.contentDir = std::filesystem::absolute(plan.options.contentDir).string();
    plan.program = ThisProgramPath(why);
    if (plan.program.empty()) return std::nullopt;
    plan.version = PW_VERSION;
    // Build and content both enter RunKey. If an unknown one were let through as empty, different
    // programs or data could share a key, so no plan is made.
    plan.build = ThisBuildId(why);
    if (plan.build.empty()) return std::nullopt;
    plan.content = ContentDigest(why);
    if (plan.content.empty()) return std::nullopt;
    return plan;
}

std::string WriteBalancePlan(const BalancePlan& plan) {
    std::error_code error;
    // An existing directory is no error, and reports already in it are kept; ReportBelongsToPlan
    // decides whether they count for the new plan.
    std::filesystem::create_directories(plan.dir / "players", error);
    if (error) return "cannot make " + (plan.dir / "players").string() + ": " + error.message();
    // A page left from an earlier run would look like this one's until the merge replaces it.
    for (const char* stale : {"balance.html", "figures.json"}) {
        // Removing a file that is not there sets no error, so a first run passes.
        std::filesystem::remove(plan.dir / stale, error);
        if (error) return "cannot remove the old " + (plan.dir / stale).string() + ": " + error.message();
    }
    std::string jobs;
    for (int i = 0; i < plan.options.players; ++i) jobs += plan.JobLine(i) + "\n";
    if (std::string why = WriteFileAtomically(plan.dir / "jobs.txt", jobs); !why.empty()) return why;
    if (std::string why = WriteFileAtomically(plan.dir / "merge.txt", plan.MergeLine() + "\n"); !why.empty()) return why;
    // Written last, so that in a fresh directory a plan.json means the two command files are
    // already complete.
    return WriteFileAtomically(plan.dir / "plan.json", plan.ToJson().dump(2) + "\n");
}

std::optional<BalancePlan> ReadBalancePlan(const std::filesystem::path& dir, std::string& why) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(dir, error);
    const std::filesystem::path file = absolute / "plan.json";
    const FileReadResult read = ReadWholeFile(file);
    if (!read.bytes) {
        why = read.missing ? "no plan in " + dir.string() + " (make one with `popworks balance plan`)" : read.error;
        return std::nullopt;
    }
    // With exceptions turned off, bad syntax yields a discarded value, which is not an object and
    // so fails the format test below.
    const nlohmann::json json = nlohmann::json::parse(*read.bytes, nullptr, false);
    try {
        if (!json.is_object() || json.value("format", "") != kPlanFormat) throw std::runtime_error("not a balance plan");
        BalancePlan plan;
        plan.dir = absolute;
        plan.version = json.at("version").get<std::string>();
        plan.build = json.at("build").get<std::string>();
        plan.content = json.at("content").get<std::string>();
        plan.program = json.at("program").get<std::string>();
        plan.options.players = json.at("players").get<int>();
        plan.options.minutes = json.at("minutes").get<double>();
        plan.options.firstSeed = json.at("firstSeed").get<std::uint64_t>();
        plan.options.date = json.at("date").get<std::string>();
        plan.options.overrides = json.at("overrides").get<std::vector<std::string>>();
        plan.options.contentDir = json.at("contentDir").get<std::string>();
        // A new plan starts with the default greedy entry; left in, it would shift the pattern and
        // give players other profiles than planned.
        plan.options.mix.clear();
        for (const nlohmann::json& s : json.at("mix"))
            plan.options.mix.push_back({s.at("player").get<std::string>(), s.at("weight").get<int>()});
        // The minutes test is negated so that a NaN, which compares false with everything, is
        // refused too.
        if (plan.options.players < 1 || plan.options.players > kMaxBalancePlayers || !(plan.options.minutes > 0) ||
            !std::isfinite(plan.options.minutes) || plan.options.mix.empty() || MixTotal(plan.options.mix) < 1)
            throw std::runtime_error("its players, minutes or mix are out of range");
        // Recomputed from the fields just read, so they must all be set by now. Minutes changed by
        // hand from 30 to 60 are caught here; a changed player count is not, as the key does not
        // cover it.
        if (json.at("runKey").get<std::string>() != plan.RunKey()) throw std::runtime_error("its run key does not match its options");
        return plan;
    } catch (const std::exception& e) {
        why = file.string() + " is not a plan this program can read: " + e.what();
        return std::nullopt;
    }
}

nlohmann::ordered_json PlanStamp(const BalancePlan& plan, const PlannedPlayer& player) {
    return {{"runKey", plan.RunKey()}, {"index", player.index}, {"seed", player.seed}, {"player", player.player}};
}

bool ReportBelongsToPlan(const nlohmann::json& report, const BalancePlan& plan, const PlannedPlayer& player, std::string& why) {
    // The order matters: indexing a const json with a missing key is undefined, so contains has to
    // come first.
    if (!report.is_object() || !report.contains("plan") || !report["plan"].is_object()) {
        why = "it names no plan";
        return false;
    }
    const nlohmann::json& stamp = report["plan"];
    // A missing key reads as empty and cannot equal a digest. This test goes first so that a
    // report from other options gets that reason, even if its seed differs as well.
    if (stamp.value("runKey", "") != plan.RunKey()) {
        why = "it was made under other options, another build or other tuning data";
        return false;
    }
    // The default of -1 matches no planned index, so a stamp without one is refused.
    if (stamp.value("index", -1) != player.index || stamp.value("seed", std::uint64_t{0}) != player.seed ||
        stamp.value("player", "") != player.player) {
        why = "it is another player's report (index, seed or profile differ)";
        return false;
    }
    return true;
}

}  // namespace pw
