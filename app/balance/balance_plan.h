// The plan of a balancing run: the options every player shares, which player (seed and profile)
// each index is, and the program and content that must run them. `popworks balance plan` writes
// it as DIR/plan.json beside DIR/jobs.txt, one shell command a line (`popworks balance player DIR
// I`), which any batch engine can run in any order, on any machine that sees DIR at the same
// path; DIR/merge.txt holds the one command that gathers them. Each player
// writes DIR/players/I.json (or I.failed) and its log I.log. `popworks balance merge DIR` reads
// the reports back against the plan.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pw {

// A designer plans thousands of players; a count past this is a slip of the keyboard, and its
// jobs file alone would fill the disk.
inline constexpr int kMaxBalancePlayers = 1000000;

// One profile of the mix and its weight: the mix's pattern repeats every sum-of-weights players,
// so any count of players keeps the proportions as nearly as whole players can.
struct PlayerShare {
    std::string player;  // a `sim --player` name
    int weight = 1;
};

struct BalancePlanOptions {
    int players = 8;
    double minutes = 30.0;
    std::uint64_t firstSeed = 1;  // player I has seed firstSeed + I
    std::string date;             // passed on to every player when set
    std::vector<std::string> overrides;  // "Asset.field=value", passed on as --set
    std::vector<PlayerShare> mix{{"greedy", 1}};
    std::string contentDir;       // empty: the one installed beside the program
};

struct PlannedPlayer {
    int index = 0;
    std::uint64_t seed = 0;
    std::string player;
};

// "greedy", or "idle=2,casual=3,engaged=3": names the sim's players know, weights 1 to 1000.
std::string ReadPlayerMix(std::string_view text, std::vector<PlayerShare>& mix);

struct BalancePlan {
    BalancePlanOptions options;
    std::filesystem::path dir;      // absolute
    std::filesystem::path program;  // the executable the jobs run
    std::string version;            // the program's version
    std::string build;              // its build identity (see build_identity.h)
    std::string content;            // digest of its tuning data and players' profiles

    PlannedPlayer Player(int index) const;
    // A digest of everything that decides a player's run besides its own seed and profile: a
    // report carries it, so a report of another plan, build or content is never taken for this one.
    std::string RunKey() const;

    std::filesystem::path ReportPath(int index) const;
    std::filesystem::path FailedPath(int index) const;
    std::filesystem::path LogPath(int index) const;
    std::filesystem::path DataRoot() const;
    std::string JobLine(int index) const;  // the shell command of player `index`
    std::string MergeLine() const;         // the shell command of the merge

    nlohmann::ordered_json ToJson() const;
};

// The plan for `options` in `dir`, made by this very program. Empty, with the reason, when the
// program or its content cannot be identified.
std::optional<BalancePlan> MakeBalancePlan(const BalancePlanOptions& options, const std::filesystem::path& dir, std::string& why);

// Writes DIR/plan.json, DIR/jobs.txt and DIR/merge.txt (the merge's command, for an engine's
// last step), and takes away a page and figures left from an earlier
// run in DIR, which no longer describe it. Returns what failed, or an empty string.
std::string WriteBalancePlan(const BalancePlan& plan);

// Reads DIR/plan.json. Empty, with the reason, when it is missing or not a plan.
std::optional<BalancePlan> ReadBalancePlan(const std::filesystem::path& dir, std::string& why);

// Whether `report` is the report of `player` under `plan`; `why` says how it differs.
bool ReportBelongsToPlan(const nlohmann::json& report, const BalancePlan& plan, const PlannedPlayer& player, std::string& why);

// The block a player's report carries to say which plan and player it is.
nlohmann::ordered_json PlanStamp(const BalancePlan& plan, const PlannedPlayer& player);

// Words for a shell: the text in single quotes, any single quote in it closed, escaped, reopened.
std::string ShellQuote(const std::string& text);

}  // namespace pw
