#include "app/balance/balance_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

extern char** environ;

namespace pw {

namespace {

std::filesystem::path ThisProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

pid_t Start(const BalanceRun& run, const BalanceSim& sim, const std::filesystem::path& dataDir) {
    std::vector<std::string> args = {ThisProgram().string(), "--data-dir", dataDir.string(), "--seed",
                                     std::to_string(sim.seed), "--log-level", "error", "sim", "--player", sim.profile,
                                     "--minutes", Number(run.minutes), "--report", sim.report.string()};
    if (!run.date.empty()) {
        args.push_back("--date");
        args.push_back(run.date);
    }
    for (const std::string& o : run.overrides) {
        args.push_back("--set");
        args.push_back(o);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, sim.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return error == 0 ? pid : -1;
}

}  // namespace

std::vector<BalanceSim> RunBalanceSims(const BalanceRun& run) {
    std::vector<BalanceSim> sims;
    for (int i = 0; i < run.players; ++i) {
        BalanceSim sim;
        sim.seed = run.firstSeed + static_cast<std::uint64_t>(i);
        sim.profile = run.mix.empty() ? "greedy" : run.mix[static_cast<std::size_t>(i) % run.mix.size()];
        const std::string name = "player-" + std::to_string(sim.seed);
        sim.report = run.out / (name + ".json");
        sim.log = run.out / (name + ".log");
        sims.push_back(sim);
    }
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    while (next < sims.size() || !running.empty()) {
        while (next < sims.size() && static_cast<int>(running.size()) < std::max(1, run.jobs)) {
            const std::filesystem::path dataDir = run.out / "data" / ("player-" + std::to_string(sims[next].seed));
            std::filesystem::remove_all(dataDir);  // every player starts from a fresh profile
            std::filesystem::create_directories(dataDir);
            const pid_t pid = Start(run, sims[next], dataDir);
            if (pid > 0) running[pid] = next;
            ++next;
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) break;
        const auto it = running.find(done);
        if (it == running.end()) continue;
        sims[it->second].exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        running.erase(it);
    }
    return sims;
}

}  // namespace pw
