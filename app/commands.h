// The subcommands of popworks, carried out outside main.cpp (which alone includes CLI11).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pw {

// Options every subcommand shares; they may stand before or after the subcommand's name.
struct CommonOptions {
    std::string dataDir;           // empty: the per-user default
    std::string contentDir;        // empty: the one installed beside the program
    std::optional<uint64_t> seed;  // the engine's random seed
    std::string logLevel = "info";
};

// Applies the common options to the platform (data directory, content folder, seed, log level,
// identity). Returns false, with the reason on standard error, when an option is unusable.
bool ApplyCommonOptions(const CommonOptions& options);

// What a run of the game itself (play, sim) needs before it starts: its tuning data, and a data
// folder it can write to and holds alone. Returns false, with the reason on standard error.
bool PrepareGameRun(const char* command);

int PrefsDumpCommand();

// "Asset.field=value" overrides of settings fields for this run (see content/scenes/setting_overrides.h).
using SettingOverrides = std::vector<std::string>;

struct PlayOptions {
    SettingOverrides overrides;
    int frames = 0;                // 0: until the window closes
    std::string screenshot;        // render offscreen after `frames` frames and write this PNG
    int width = 540, height = 960;
    std::string scene = "game";    // the scene to start from (see content::SceneByName)
    std::vector<std::string> taps;  // "X,Y@FRAME": a scripted tap, in pixels from the top-left
};
int PlayCommand(const PlayOptions& options);

struct SimOptions {
    SettingOverrides overrides;
    double seconds = 60.0;  // of game time
    std::string scene = "game";
    // The automatic player (app/sim_player/): empty runs the plain report above.
    std::string player;
    std::optional<double> minutes;  // of game time; overrides --seconds
    std::string date;               // YYYY-MM-DD: the local clock starts at 09:00 that day
    std::string reportFile;         // the report goes here instead of standard output
    std::string dumpSceneFile;      // every live object at the end of the run
    std::string moneyTraceFile;     // appends "seconds money spent" after every frame (the soak run)
};

// The build index of the scene a --scene option names; nullopt (with the reason on standard
// error, prefixed by `command`) for a name no scene has.
std::optional<int> ResolveScene(const char* command, const std::string& name);
int SimCommand(const SimOptions& options);

// `popworks balance` (plan, run on this machine, merge) and its steps; see app/balance/.
struct BalanceOptions {
    int players = 8;
    double minutes = 30.0;
    int jobs = 2;
    std::uint64_t firstSeed = 1;  // the players' seeds are this and the ones after it
    std::string date;
    std::string out = "balance";
    SettingOverrides overrides;  // passed on to every player's sim
    std::string mix = "idle,casual,engaged";  // "NAME[=WEIGHT],...": the profiles that play, in proportion
    std::string contentDir;      // the --content-dir every player uses; empty: each its installed one
};
int BalanceCommand(const BalanceOptions& options);
int BalancePlanCommand(const BalanceOptions& options);
int BalanceMergeCommand(const std::string& dir);
int BalancePlayerCommand(const std::string& dir, int index);

}  // namespace pw
