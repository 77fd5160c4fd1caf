// popworks: the one executable. Subcommands are set up here (CLI11 is included in this file
// only, it is slow to compile) and carried out by the functions of app/commands.h. Option values
// are read by the strict readers of app/option_values.h.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <functional>

#include "app/collector/collector_command.h"
#include "app/commands.h"
#include "app/option_values.h"
#include "app/save_commands.h"

namespace {

// An option whose text goes through one of the strict readers; a refusal names the option.
CLI::Option* AddStrictOption(CLI::App& app, const std::string& name,
                             std::function<std::string(const std::string&)> read, const std::string& help) {
    // Wraps `read` in a callback that CLI11 runs while parsing. The lambda copies `name` and
    // `read`, because it outlives this call. The reader stores the value itself, through whatever
    // reference the caller captured, and an empty string from it means the text was accepted. The
    // option is returned so that a caller can chain onto it, as INDEX does with `required()`.
    return app.add_option_function<std::string>(
        name,
        [name, read](const std::string& text) {
            // ValidationError is one of CLI11's parse errors, so a refusal thrown here leaves the
            // parse and is printed by CLI11_PARSE in `main`, with the option's name in front of
            // the reason.
            if (std::string why = read(text); !why.empty()) throw CLI::ValidationError(name, why);
        },
        help);
}

// The common options are the main program's; subcommands pass what they do not know up to it,
// so `popworks --data-dir D play` and `popworks play --data-dir D` mean the same.
void AddCommonOptions(CLI::App& app, pw::CommonOptions& common) {
    // These lambdas hold `common` by reference and run only at the parse, so the object passed in
    // must still be alive then.
    AddStrictOption(app, "--data-dir", [&](const std::string& t) { return pw::ReadFolder(t, common.dataDir); },
                    "Folder for saves and settings (default: the per-user data folder)");
    AddStrictOption(app, "--content-dir", [&](const std::string& t) { return pw::ReadFolder(t, common.contentDir); },
                    "Folder of the game's content, holding data/ (default: ../share/popworks beside the program)");
    AddStrictOption(app, "--seed", [&](const std::string& t) {
        // Read into a local first, because the reader needs a plain integer and `common.seed` is
        // an optional. It stays empty when the option is absent or refused, which keeps "no seed
        // given" apart from `--seed 0`.
        std::uint64_t seed = 0;
        std::string why = pw::ReadSeed(t, seed);
        if (why.empty()) common.seed = seed;
        return why;
    }, "Seed of the game's random numbers");
    // Taken as plain text: a wrong level passes the parse and is refused later by
    // ApplyCommonOptions, with exit code 2.
    app.add_option("--log-level", common.logLevel, "Lowest log level shown: info, warning or error");
}

}  // namespace

// Declares every option, parses once, applies the common options and then hands over to exactly
// one command function, whose result is the exit code. Nothing is carried out while options are
// declared; the structs below are merely filled by the parse.
int main(int argc, char** argv) {
    CLI::App app{"Popworks: an idle game about a popcorn machine"};
    app.set_version_flag("--version", std::string("popworks ") + PW_VERSION);
    // No subcommand at all is allowed: the dispatch at the end then falls through to play.
    app.require_subcommand(0, 1);

    // This and the option structs below are locals of `main` because CLI11 keeps references to
    // them and writes through those during the parse. They must be declared outside any inner
    // scope that ends before it.
    pw::CommonOptions common;
    AddCommonOptions(app, common);

    pw::PlayOptions play;
    auto* playCmd = app.add_subcommand("play", "Play the game in a window (the default)");
    AddStrictOption(*playCmd, "--frames", [&](const std::string& t) { return pw::ReadFrameCount(t, play.frames); },
                    "Stop after this many frames (0: run until closed)");
    playCmd->add_option("--screenshot", play.screenshot, "Render offscreen and write a PNG after --frames frames");
    AddStrictOption(*playCmd, "--size", [&](const std::string& t) { return pw::ReadWindowSize(t, play.width, play.height); },
                    "Window size as WxH (default 540x960)");
    playCmd->add_option("--scene", play.scene, "Scene to start: game (from its opening, the default) or prototype");
    playCmd->add_option("--tap", play.taps, "Tap the screen at X,Y (pixels from the top-left) in frame N: X,Y@N; repeatable");

    pw::SimOptions sim;
    auto* simCmd = app.add_subcommand("sim", "Run the game headless for a span of game time and print a JSON report");
    AddStrictOption(*simCmd, "--seconds", [&](const std::string& t) { return pw::ReadSeconds(t, sim.seconds); },
                    "Game time to run (default 60)");
    simCmd->add_option("--scene", sim.scene, "Scene to start: game (from its opening, the default) or prototype");
    simCmd->add_option("--player", sim.player, "Play automatically as the named player profile (players/profiles.json: none, tapper, greedy, engaged, casual, idle), tapping through the UI");
    AddStrictOption(*simCmd, "--minutes", [&](const std::string& t) {
        double minutes = 0.0;
        std::string why = pw::ReadSeconds(t, minutes);
        if (why.empty()) sim.minutes = minutes;
        return why;
    }, "Game time to run, in minutes (instead of --seconds)");
    simCmd->add_option("--date", sim.date, "The device's date at the start, YYYY-MM-DD (its clock then runs with game time)");
    simCmd->add_option("--report", sim.reportFile, "Write the JSON report to FILE instead of standard output");
    simCmd->add_option("--dump-scene", sim.dumpSceneFile, "Write every live object at the end to FILE as JSON");
    simCmd->add_option("--money-trace", sim.moneyTraceFile, "Append game time, money and money spent to FILE after every frame");

    pw::BalanceOptions balance;
    auto* balanceCmd = app.add_subcommand("balance", "Run many automatic players in parallel and write a balancing report page");
    AddStrictOption(*balanceCmd, "--players", [&](const std::string& t) { return pw::ReadFrameCount(t, balance.players); },
                    "How many players (seeds --seed, --seed + 1, ...; default 8)");
    AddStrictOption(*balanceCmd, "--minutes", [&](const std::string& t) { return pw::ReadSeconds(t, balance.minutes); },
                    "Game minutes each player plays (default 30)");
    AddStrictOption(*balanceCmd, "--jobs", [&](const std::string& t) { return pw::ReadFrameCount(t, balance.jobs); },
                    "Players run at once (default 2)");
    balanceCmd->add_option("--date", balance.date, "The device's date at the start of every player, YYYY-MM-DD");
    AddStrictOption(*balanceCmd, "--out", [&](const std::string& t) { return pw::ReadFolder(t, balance.out); }, "Folder for the page, the figures and each player's report (default ./balance)");
    balanceCmd->add_option("--mix", balance.mix,
                           "The players' profiles (players/profiles.json) and their weights, as NAME[=WEIGHT],... (default idle,casual,engaged)");
    // A bare `balance` is valid and does the whole job; naming plan, merge or player picks a
    // single step. More than one step at a time is refused.
    balanceCmd->require_subcommand(0, 1);
    auto* balancePlan = balanceCmd->add_subcommand("plan", "Write the plan (DIR/plan.json) and one command a player (DIR/jobs.txt) for a batch engine");
    // Shared by merge and player. Both bind DIR to this one string, which works because at most
    // one of them can be given.
    std::string balanceDir;
    int balanceIndex = -1;
    auto* balanceMerge = balanceCmd->add_subcommand("merge", "Gather the players' reports present in DIR into figures.json and balance.html");
    balanceMerge->add_option("DIR", balanceDir, "The plan's folder")->required();
    auto* balancePlayer = balanceCmd->add_subcommand("player", "Play one player of a plan (one line of DIR/jobs.txt)");
    balancePlayer->add_option("DIR", balanceDir, "The plan's folder")->required();
    // A name without dashes makes this a positional argument. As it is required and its reader
    // takes digits only, the -1 above never reaches BalancePlayerCommand.
    AddStrictOption(*balancePlayer, "INDEX", [&](const std::string& t) { return pw::ReadFrameCount(t, balanceIndex); },
                    "The player's index in the plan, from 0")->required();
    constexpr const char* kSetHelp = "Override one settings field for this run, as Asset.field=value (repeatable)";
    // An option bound to a vector would otherwise go on taking the bare words after it as further
    // values. With extra arguments off, one `--set` takes one value, and `--set A.b=1 --set C.d=2`
    // still collects two.
    playCmd->add_option("--set", play.overrides, kSetHelp)->allow_extra_args(false);
    simCmd->add_option("--set", sim.overrides, kSetHelp)->allow_extra_args(false);
    balanceCmd->add_option("--set", balance.overrides, "Override one settings field in every player's run, as Asset.field=value (repeatable)")
        ->allow_extra_args(false);

    std::string saveFile;
    auto* save = app.add_subcommand("save", "Read or write one save file");
    // Exactly one of dump and write must follow, so a bare `save` is a usage error, and the two
    // can share `saveFile`.
    save->require_subcommand(1);
    auto* saveDump = save->add_subcommand("dump", "Print the JSON text stored in FILE and what the game makes of it");
    saveDump->add_option("FILE", saveFile, "The save file")->required();
    auto* saveWrite = save->add_subcommand("write", "Write the JSON text on standard input to FILE");
    saveWrite->add_option("FILE", saveFile, "The save file")->required();

    auto* prefs = app.add_subcommand("prefs", "The stored settings");
    prefs->require_subcommand(1);
    auto* prefsDump = prefs->add_subcommand("dump", "Print the stored settings as a JSON object (changes nothing)");

    pw::CollectorOptions collector;
    auto* collectorCmd = app.add_subcommand("collector", "Receive signed tracking requests on this machine (development)");
    collectorCmd->add_option("--host", collector.host, "Address to listen on (default 127.0.0.1, loopback)");
    collectorCmd->add_flag("--listen-beyond-loopback", collector.beyondLoopback,
                           "Allow a --host other machines can reach (the collector lets in every page served on this one)");
    // Both ends are included, so 0 passes the check and keeps its meaning of any free port.
    collectorCmd->add_option("--port", collector.port, "Port to listen on; 0 picks a free one (default 8787)")
        ->check(CLI::Range(0, 65535));
    collectorCmd->add_option("--secret-file", collector.secretFile, "File holding the shared secret (default: the game's)");
    collectorCmd->add_option("--out", collector.out, "JSON-lines file the accepted events are appended to");

    // Nested subcommands need this as well, since an unknown option climbs one parent at a time.
    // In `balance plan --players 4 --seed 7`, plan knows neither: `--players` is taken by balance,
    // while `--seed` goes on up to the main program. A new subcommand missing from this list would
    // refuse the common options after its name.
    for (CLI::App* sub : {playCmd, simCmd, balanceCmd, balancePlan, balanceMerge, balancePlayer, save, saveDump, saveWrite, prefs,
                          prefsDump, collectorCmd})
        sub->fallthrough();

    // The macro returns from `main` itself on a parse error, and also for `--help` and
    // `--version`, which CLI11 reports the same way but with exit code 0. Code below it can rely
    // on a complete, accepted command line.
    CLI11_PARSE(app, argc, argv);
    // Must come before the dispatch: PrepareGameRun checks the content folder and claims the data
    // folder, and both can be changed by these options.
    if (!pw::ApplyCommonOptions(common)) return 2;

    // A subcommand tests true when it was given on the command line. The save and prefs commands
    // are dispatched without PrepareGameRun, so this path neither checks the tuning data nor
    // claims the data folder for them.
    if (*saveDump) return pw::SaveDumpCommand(saveFile);
    if (*saveWrite) return pw::SaveWriteCommand(saveFile);
    if (*prefsDump) return pw::PrefsDumpCommand();
    if (*simCmd) return pw::PrepareGameRun("sim") ? pw::SimCommand(sim) : 1;
    // `balanceCmd` is also true when one of its steps was named, so the steps are told apart
    // inside this branch. Merge and player return before the seed and content folder are copied,
    // as they are given just the plan's folder (and an index).
    if (*balanceCmd) {
        if (*balanceMerge) return pw::BalanceMergeCommand(balanceDir);
        if (*balancePlayer) return pw::BalancePlayerCommand(balanceDir, balanceIndex);  // a data folder of its own
        // With `--seed 7 --players 4` the players get seeds 7, 8, 9 and 10. Without `--seed` the
        // first one stays at the default of 1.
        if (common.seed) balance.firstSeed = *common.seed;
        balance.contentDir = common.contentDir;
        return *balancePlan ? pw::BalancePlanCommand(balance) : pw::BalanceCommand(balance);
    }
    if (*collectorCmd) return pw::CollectorCommand(collector);
    // Reached both by `play` and by a command line with no subcommand. A failed preparation gives
    // exit code 1, as for sim, while unusable common options give 2.
    return pw::PrepareGameRun("play") ? pw::PlayCommand(play) : 1;
}
