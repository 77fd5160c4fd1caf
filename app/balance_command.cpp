// `popworks balance` and its steps. `plan` writes what a batch engine runs (balance/balance_plan.h),
// `player` is one line of it, `merge` gathers the reports present into figures.json and
// balance.html (balance/balance_figures.h, balance/balance_page.h), and plain `balance` does all
// three on this machine (balance/balance_run.h).
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/balance/balance_figures.h"
#include "app/balance/balance_page.h"
#include "app/balance/balance_plan.h"
#include "app/balance/balance_run.h"
#include "app/balance/build_identity.h"
#include "app/commands.h"
#include "content/scenes/asset_names.h"
#include "content/scenes/setting_overrides.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/content_directory.h"
#include "engine/platform/folder_lock.h"
#include "game/foundation/asset_database.h"
#include "game/foundation/level_data.h"

namespace pw {

namespace {

// The options of a new plan, or the reason they are refused (before any player starts: a bad
// option would fail every player alike).
std::optional<BalancePlanOptions> PlanOptions(const char* command, const BalanceOptions& options) {
    BalancePlanOptions plan;
    // Prints the reason and yields nullopt, so each check below can report and leave in one
    // return.
    const auto refuse = [command](const std::string& why) {
        std::fprintf(stderr, "popworks %s: %s\n", command, why.c_str());
        return std::nullopt;
    };
    if (options.players < 1 || options.players > kMaxBalancePlayers)
        return refuse("--players must be a whole number of players from 1 to " + std::to_string(kMaxBalancePlayers));
    // Written as !(x > 0) so that NaN, for which every comparison is false, is refused too;
    // infinity needs the second test.
    if (!(options.minutes > 0) || !std::isfinite(options.minutes)) return refuse("--minutes must be above 0");
    if (options.jobs < 1) return refuse("--jobs must be at least 1");
    if (std::string why; !content::CheckSettingOverrides(options.overrides, why)) return refuse(why);
    // The mix is parsed straight into the plan, and an empty string back means it was accepted.
    if (std::string why = ReadPlayerMix(options.mix, plan.mix); !why.empty()) return refuse("--mix " + why);
    plan.players = options.players;
    plan.minutes = options.minutes;
    plan.firstSeed = options.firstSeed;
    plan.date = options.date;
    plan.overrides = options.overrides;
    plan.contentDir = options.contentDir;
    return plan;
}

// The plan folder, made and locked against a second `balance` writing its plan or page at once.
FolderLock ClaimPlanFolder(const char* command, const std::filesystem::path& dir) {
    std::error_code error;
    // The folder has to exist before the lock can be taken in it; one that is there already is no
    // error.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "popworks %s: cannot make %s: %s\n", command, dir.c_str(), error.message().c_str());
        return {};
    }
    std::string why;
    FolderLock lock = FolderLock::Take(dir, "balance.lock", "popworks balance", why);
    // The reason is printed here, so callers need only test held() and leave.
    if (!lock.held()) std::fprintf(stderr, "popworks %s: %s\n", command, why.c_str());
    return lock;
}

std::optional<BalancePlan> WritePlan(const char* command, const BalanceOptions& options) {
    const std::optional<BalancePlanOptions> planOptions = PlanOptions(command, options);
    if (!planOptions) return std::nullopt;
    std::string why;
    std::optional<BalancePlan> plan = MakeBalancePlan(*planOptions, options.out, why);
    // Reached only with a plan in hand. `why` serves both steps: the first sets it when there is
    // no plan, the second returns it empty on success.
    if (plan) why = WriteBalancePlan(*plan);
    if (!plan || !why.empty()) {
        std::fprintf(stderr, "popworks %s: %s\n", command, why.c_str());
        return std::nullopt;
    }
    return plan;
}

// Reads every report of the plan present, one at a time, and writes the figures and the page.
// Returns 0 when every planned player reported, 1 when some did not (the page says which) or the
// outputs could not be written.
int Merge(const char* command, const BalancePlan& plan) {
    BalanceAccumulator players(plan.options.minutes);
    for (int i = 0; i < plan.options.players; ++i) {
        const PlannedPlayer p = plan.Player(i);
        const FileReadResult read = ReadWholeFile(plan.ReportPath(i), std::size_t{256} << 20);
        if (!read.bytes) {
            std::string why = "missing";
            if (!read.missing) why = "unreadable report: " + read.error;
            else if (const FileReadResult failed = ReadWholeFile(plan.FailedPath(i)); failed.bytes) {
                // With exceptions off, a damaged note parses to a discarded value, which is not an
                // object, so the reason merely lacks its exit code.
                const nlohmann::json f = nlohmann::json::parse(*failed.bytes, nullptr, false);
                why = "failed" + (f.is_object() && f.contains("exit") ? " (exit " + f["exit"].dump() + ")" : std::string()) +
                      "; see players/" + std::to_string(i) + ".log";
            }
            players.AddAbsent({i, p.seed, why});
            continue;
        }
        const nlohmann::json report = nlohmann::json::parse(*read.bytes, nullptr, false);
        std::string why;
        // The folder may still hold reports from an earlier plan, and counting one would mix two
        // runs in the same figures.
        if (!ReportBelongsToPlan(report, plan, p, why)) {
            players.AddAbsent({i, p.seed, "refused, not of this plan: " + why});
            continue;
        }
        // The summary is complete before Add is called, so a report that lacks a field or has one
        // of the wrong type throws without leaving half a player in the totals. That player is
        // then listed as absent and the merge goes on.
        try {
            players.Add(SummarizeReport(report, p.seed));
        } catch (const nlohmann::json::exception& e) {
            players.AddAbsent({i, p.seed, std::string("refused, not a report the figures can read: ") + e.what()});
        }
    }
    const std::filesystem::path json = plan.dir / "figures.json", page = plan.dir / "balance.html";
    if (players.players() == 0) {
        // Nothing to show; an older page must not stay behind looking like this run's.
        std::error_code ignored;
        // The error is ignored because there may be no older file to remove.
        std::filesystem::remove(json, ignored);
        std::filesystem::remove(page, ignored);
        std::fprintf(stderr, "popworks %s: none of the %d planned players has reported\n", command, plan.options.players);
        return 1;
    }
    // The designer's pacing sits beside the goals in the tuning data the players ran on.
    AssetDatabase data;
    // A plan that names no content folder falls back to this program's own.
    data.LoadEditorValues(((plan.options.contentDir.empty() ? ContentDirectory() : std::filesystem::path(plan.options.contentDir)) / "data").string());
    const LevelData* levels = data.Find<LevelData>(content::assets::kLevelData);
    IntendedMinutes intended;
    // Levels count from 1 in the figures and from 0 in the pacing table, so level 1 asks for
    // PacingFor(0). The lambda keeps a pointer obtained from `data`, which therefore has to
    // outlive the Figures call. Without pacing data `intended` keeps its default value.
    if (levels && !levels->pacingMinutes.empty()) intended = [levels](int level) { return static_cast<double>(levels->PacingFor(level - 1)); };
    const BalanceFigures figures = players.Figures(intended, plan.options.players);
    std::string why = WriteFileAtomically(json, ToJson(figures).dump(2) + "\n");
    // The page is attempted only once the figures are written, and the first failure is the one
    // reported.
    if (why.empty()) why = WriteFileAtomically(page, BalancePage(figures));
    if (!why.empty()) {
        std::fprintf(stderr, "popworks %s: %s\n", command, why.c_str());
        return 1;
    }
    for (const std::string& flag : figures.flags) std::fprintf(stderr, "popworks %s: flag: %s\n", command, flag.c_str());
    for (const AbsentPlayer& a : figures.absent)
        std::fprintf(stderr, "popworks %s: player %d (seed %llu) left out: %s\n", command, a.index,
                     static_cast<unsigned long long>(a.seed), a.why.c_str());
    // figures.absent may name fewer players than were left out. With 5000 planned, 4000 reported
    // and 200 named, 800 remain to be mentioned here, while the counts by kind cover them all.
    if (const int unnamed = figures.planned - figures.players - static_cast<int>(figures.absent.size()); unnamed > 0) {
        std::string kinds;
        for (const auto& [kind, count] : figures.absentKinds) kinds += (kinds.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
        std::fprintf(stderr, "popworks %s: and %d more players left out (in all: %s)\n", command, unnamed, kinds.c_str());
    }
    std::printf("popworks %s: %d of %d players reported%s; wrote %s and %s\n", command, figures.players, figures.planned,
                figures.absent.empty() ? "" : " (the page says which are missing)", page.c_str(), json.c_str());
    return figures.absent.empty() ? 0 : 1;
}

}  // namespace

// Exits with 1 when the folder cannot be claimed and 2 when the options are refused or the plan
// cannot be written. The lock is held until the return, so it covers the writing.
int BalancePlanCommand(const BalanceOptions& options) {
    const FolderLock lock = ClaimPlanFolder("balance plan", options.out);
    if (!lock.held()) return 1;
    const std::optional<BalancePlan> plan = WritePlan("balance plan", options);
    if (!plan) return 2;
    std::printf("popworks balance plan: %d players, %g game minutes each: %s and %s\n", plan->options.players,
                plan->options.minutes, (plan->dir / "plan.json").c_str(), (plan->dir / "jobs.txt").c_str());
    return 0;
}

int BalanceMergeCommand(const std::string& dir) {
    std::string why;
    // The plan is read before the folder is claimed because claiming creates the folder: a
    // mistyped path fails here and leaves nothing behind.
    const std::optional<BalancePlan> plan = ReadBalancePlan(dir, why);
    if (!plan) {
        std::fprintf(stderr, "popworks balance merge: %s\n", why.c_str());
        return 2;
    }
    const FolderLock lock = ClaimPlanFolder("balance merge", plan->dir);
    if (!lock.held()) return 1;
    return Merge("balance merge", *plan);
}

int BalanceCommand(const BalanceOptions& options) {
    // One lock spans planning, playing and merging. The player processes do not take it, so they
    // can run while it is held.
    const FolderLock lock = ClaimPlanFolder("balance", options.out);
    if (!lock.held()) return 1;
    const std::optional<BalancePlan> plan = WritePlan("balance", options);
    if (!plan) return 2;
    std::fprintf(stderr, "popworks balance: %d players, %g game minutes each, %d at a time, into %s\n", plan->options.players,
                 plan->options.minutes, options.jobs, plan->dir.c_str());
    int done = 0;
    // `done` counts the players that ended, failed ones included, so the stop message below does
    // not give the number of reports. A negative code stands for a player killed by a signal.
    const LocalRunResult run = RunPlanHere(*plan, options.jobs, [&](int index, int code) {
        ++done;
        if (code != 0)
            std::fprintf(stderr, "popworks balance: player %d failed (%s); see %s\n", index,
                         code < 0 ? "killed" : ("exit " + std::to_string(code)).c_str(), plan->LogPath(index).c_str());
    });
    if (!run.error.empty()) std::fprintf(stderr, "popworks balance: %s\n", run.error.c_str());
    if (run.stopSignal != 0)
        std::fprintf(stderr, "popworks balance: stopped by signal %d after %d of %d players; merging what is there\n",
                     run.stopSignal, done, plan->options.players);
    // Merging also follows a stop or a failed start, so that the reports already made still get
    // their page.
    const int merged = Merge("balance", *plan);
    // The shell's convention for an end by signal: SIGINT (2) gives 130, SIGTERM (15) gives 143.
    // It takes precedence over the result of the merge.
    if (run.stopSignal != 0) return 128 + run.stopSignal;
    // run.failed is not consulted: a player without a usable report is absent from the figures,
    // which already makes the merge return 1.
    return merged != 0 || !run.error.empty() ? 1 : 0;
}

}  // namespace pw
