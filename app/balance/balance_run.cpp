#include "app/balance/balance_run.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <vector>

namespace pw {

namespace {

extern "C" void NoteChild(int) {}

// Blocks the stop signals and SIGCHLD for the life of a run, so that they are taken one at a
// time by sigwaitinfo between two steps of the loop and none is lost between a check and a wait.
class RunSignals {
public:
    RunSignals() {
        struct sigaction action {};
        action.sa_handler = NoteChild;  // a handler, so that a blocked SIGCHLD stays pending
        sigemptyset(&action.sa_mask);
        sigaction(SIGCHLD, &action, &oldChild_);
        sigemptyset(&set_);
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&set_, s);
        sigprocmask(SIG_BLOCK, &set_, &oldMask_);
    }
    ~RunSignals() {
        sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
        sigaction(SIGCHLD, &oldChild_, nullptr);
    }
    RunSignals(const RunSignals&) = delete;
    RunSignals& operator=(const RunSignals&) = delete;

    int Wait() const {
        for (;;) {
            const int s = sigwaitinfo(&set_, nullptr);
            if (s >= 0) return s;
            if (errno != EINTR) return SIGCHLD;
        }
    }
    const sigset_t& oldMask() const { return oldMask_; }

private:
    sigset_t set_{};
    sigset_t oldMask_{};
    struct sigaction oldChild_ {};
};

pid_t StartPlayer(const BalancePlan& plan, int index, const RunSignals& signals, std::string& why) {
    std::vector<std::string> args = {plan.program.string(), "balance", "player", plan.dir.string(), std::to_string(index)};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        why = std::string("cannot start a player: ") + std::strerror(errno);
        return -1;
    }
    if (pid == 0) {
        // In the child: only async-signal-safe calls until exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);  // the parent died before the line above
        sigprocmask(SIG_SETMASK, &signals.oldMask(), nullptr);
        const int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

}  // namespace

LocalRunResult RunPlanHere(const BalancePlan& plan, int jobs, const std::function<void(int, int)>& finished) {
    LocalRunResult result;
    RunSignals signals;
    std::map<pid_t, int> running;  // pid -> index
    int next = 0;
    int stops = 0;
    for (;;) {
        // Reap every player that has ended.
        for (;;) {
            int status = 0;
            const pid_t done = ::waitpid(-1, &status, WNOHANG);
            if (done <= 0) break;
            const auto it = running.find(done);
            if (it == running.end()) continue;
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (code != 0) ++result.failed;
            finished(it->second, code);
            running.erase(it);
        }
        while (result.stopSignal == 0 && result.error.empty() && next < plan.options.players &&
               static_cast<int>(running.size()) < std::max(1, jobs)) {
            const pid_t pid = StartPlayer(plan, next, signals, result.error);
            if (pid < 0) break;
            running[pid] = next++;
        }
        if (running.empty()) break;
        const int s = signals.Wait();
        if (s == SIGCHLD) continue;
        // A stop: the first asks the players to quit as the game does, a second one kills them.
        if (result.stopSignal == 0) result.stopSignal = s;
        ++stops;
        for (const auto& [pid, index] : running) ::kill(pid, stops == 1 ? SIGTERM : SIGKILL);
    }
    return result;
}

}  // namespace pw
