// `popworks balance player DIR I`: one line of a plan's jobs.txt. Plays player I of the plan in
// DIR/plan.json in this process, from a fresh profile of its own, and leaves DIR/players/I.json
// (its sim report, stamped with the plan's run key and the player's index, seed and profile) or,
// if the run failed, DIR/players/I.failed; its terminal output goes to DIR/players/I.log. A player
// whose report is there and belongs to the plan is not played again, so a plan can be run again
// to fill in what is missing. Any number of players of one plan may run at once, on any machine
// that sees DIR at the same path and has the same build and tuning data.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "app/balance/balance_plan.h"
#include "app/balance/build_identity.h"
#include "app/commands.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/content_directory.h"

namespace pw {

namespace {

constexpr const char* kCommand = "popworks balance player";

bool AlreadyReported(const BalancePlan& plan, const PlannedPlayer& player) {
    const FileReadResult read = ReadWholeFile(plan.ReportPath(player.index), std::size_t{256} << 20);
    if (!read.bytes) return false;
    std::string why;
    return ReportBelongsToPlan(nlohmann::json::parse(*read.bytes, nullptr, false), plan, player, why);
}

// Sends this process's standard output and error to `log` from now on; returns a copy of the
// standard error it had, for the one line that says how the player ended.
int RedirectOutputTo(const std::filesystem::path& log) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int original = ::dup(STDERR_FILENO);
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    return original;
}

void Say(int fd, const std::string& line) {
    if (fd < 0) return;
    const std::string text = std::string(kCommand) + ": " + line + "\n";
    if (::write(fd, text.data(), text.size()) < 0) return;
}

}  // namespace

int BalancePlayerCommand(const std::string& dir, int index) {
    std::string why;
    const std::optional<BalancePlan> plan = ReadBalancePlan(dir, why);
    if (!plan) {
        std::fprintf(stderr, "%s: %s\n", kCommand, why.c_str());
        return 2;
    }
    if (index < 0 || index >= plan->options.players) {
        std::fprintf(stderr, "%s: the plan has players 0 to %d, not %d\n", kCommand, plan->options.players - 1, index);
        return 2;
    }
    if (!plan->options.contentDir.empty()) SetContentDirectory(plan->options.contentDir);
    // A report says it was made under the plan's run key; only the plan's own build and tuning
    // data may make one.
    const std::string build = ThisBuildId(why);
    const std::string content = ContentDigest(why);
    if (build.empty() || content.empty()) {
        std::fprintf(stderr, "%s: %s\n", kCommand, why.c_str());
        return 2;
    }
    if (build != plan->build || content != plan->content || std::string(PW_VERSION) != plan->version) {
        std::fprintf(stderr, "%s: this plan was made by another build of popworks or with other tuning data or profiles (%s); run it with "
                     "the program that planned it (%s), or plan again\n", kCommand,
                     build != plan->build ? "build" : content != plan->content ? "tuning data or profiles" : "version", plan->program.c_str());
        return 2;
    }
    const PlannedPlayer player = plan->Player(index);
    if (AlreadyReported(*plan, player)) {
        std::printf("%s: player %d (seed %llu) has reported already\n", kCommand, index, static_cast<unsigned long long>(player.seed));
        return 0;
    }

    // A fresh profile of its own for every attempt: a killed attempt's saves, or a second attempt
    // running at the same time, never reach this one.
    std::error_code error;
    std::filesystem::create_directories(plan->DataRoot(), error);
    std::filesystem::create_directories(plan->ReportPath(index).parent_path(), error);
    std::string dataTemplate = (plan->DataRoot() / (std::to_string(index) + "-XXXXXX")).string();
    if (error || ::mkdtemp(dataTemplate.data()) == nullptr) {
        std::fprintf(stderr, "%s: cannot make a data folder under %s: %s\n", kCommand, plan->DataRoot().c_str(),
                     error ? error.message().c_str() : std::strerror(errno));
        return 1;
    }
    const std::filesystem::path dataDir = dataTemplate;
    const std::filesystem::path partial = plan->ReportPath(index).string() + ".partial-" + dataDir.filename().string();
    const int console = RedirectOutputTo(plan->LogPath(index));

    CommonOptions common;
    common.dataDir = dataDir.string();
    common.seed = player.seed;
    common.logLevel = "error";
    SimOptions sim;
    sim.player = player.player;
    sim.minutes = plan->options.minutes;
    sim.date = plan->options.date;
    sim.overrides = plan->options.overrides;
    sim.reportFile = partial.string();
    int code = ApplyCommonOptions(common) && PrepareGameRun("balance player") ? SimCommand(sim) : 1;

    if (code == 0) {
        const FileReadResult read = ReadWholeFile(partial, std::size_t{256} << 20);
        nlohmann::ordered_json report = read.bytes ? nlohmann::ordered_json::parse(*read.bytes, nullptr, false)
                                                   : nlohmann::ordered_json();
        if (report.is_object()) {
            report["plan"] = PlanStamp(*plan, player);
            why = WriteFileAtomically(plan->ReportPath(index), report.dump(2) + "\n");
        } else {
            why = "the sim left no report";
        }
        if (!why.empty()) {
            std::fprintf(stderr, "%s: %s\n", kCommand, why.c_str());
            code = 1;
        }
    }
    std::filesystem::remove(partial, error);
    if (code == 0) {
        std::filesystem::remove(plan->FailedPath(index), error);
        std::filesystem::remove_all(dataDir, error);
        Say(console, "player " + std::to_string(index) + " (seed " + std::to_string(player.seed) + ", " + player.player + ") reported");
        return 0;
    }
    // Kept for a look: the log and the profile the failed run left.
    const nlohmann::ordered_json failed = {{"exit", code}, {"log", plan->LogPath(index).filename().string()},
                                           {"data", dataDir.lexically_relative(plan->dir).string()}};
    if (std::string w = WriteFileAtomically(plan->FailedPath(index), failed.dump() + "\n"); !w.empty()) Say(console, w);
    Say(console, "player " + std::to_string(index) + " failed (exit " + std::to_string(code) + "); see " + plan->LogPath(index).string());
    return 1;
}

}  // namespace pw
