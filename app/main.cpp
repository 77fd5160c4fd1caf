// popworks: the one executable. Subcommands are set up here (CLI11 is included in this file
// only, it is slow to compile) and carried out by the functions of app/commands.h.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/collector_command.h"
#include "app/commands.h"
#include "app/save_commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Popworks: an idle game about a popcorn machine"};
    app.set_version_flag("--version", std::string("popworks ") + PW_VERSION);
    app.require_subcommand(0, 1);

    pw::CommonOptions common;
    app.add_option("--data-dir", common.dataDir, "Folder for saves and settings (default: the per-user data folder)");
    app.add_option("--seed", common.seed, "Seed of the game's random numbers");
    app.add_option("--log-level", common.logLevel, "Lowest log level shown: info, warning or error");

    pw::PlayOptions play;
    auto* playCmd = app.add_subcommand("play", "Play the game in a window (the default)");
    playCmd->add_option("--frames", play.frames, "Stop after this many frames (0: run until closed)");
    playCmd->add_option("--screenshot", play.screenshot, "Render offscreen and write a PNG after --frames frames");
    playCmd->add_option("--size", [&](const CLI::results_t& r) {
        return std::sscanf(r[0].c_str(), "%dx%d", &play.width, &play.height) == 2 && play.width > 0 && play.height > 0;
    }, "Window size as WxH (default 540x960)");
    playCmd->add_option("--scene", play.scene, "Scene to start: game (from its opening, the default) or prototype");
    playCmd->add_option("--tap", play.taps, "Tap the screen at X,Y (pixels from the top-left) in frame N: X,Y@N; repeatable");

    pw::SimOptions sim;
    auto* simCmd = app.add_subcommand("sim", "Run the game headless for a span of game time and print a JSON report");
    simCmd->add_option("--seconds", sim.seconds, "Game time to run (default 60)");
    simCmd->add_option("--scene", sim.scene, "Scene to start: game (from its opening, the default) or prototype");

    std::string saveFile;
    auto* save = app.add_subcommand("save", "Read or write one save file");
    save->require_subcommand(1);
    auto* saveDump = save->add_subcommand("dump", "Print the JSON text stored in FILE");
    saveDump->add_option("FILE", saveFile, "The save file")->required();
    auto* saveWrite = save->add_subcommand("write", "Write the JSON text on standard input to FILE");
    saveWrite->add_option("FILE", saveFile, "The save file")->required();

    auto* prefs = app.add_subcommand("prefs", "The stored settings");
    prefs->require_subcommand(1);
    auto* prefsDump = prefs->add_subcommand("dump", "Print the stored settings as a JSON object");

    pw::CollectorOptions collector;
    auto* collectorCmd = app.add_subcommand("collector", "Receive signed tracking requests on this machine (development)");
    collectorCmd->add_option("--host", collector.host, "Address to listen on (default 127.0.0.1, loopback)");
    collectorCmd->add_option("--port", collector.port, "Port to listen on; 0 picks a free one (default 8787)")
        ->check(CLI::Range(0, 65535));
    collectorCmd->add_option("--secret-file", collector.secretFile, "File holding the shared secret (default: the game's)");
    collectorCmd->add_option("--out", collector.out, "JSON-lines file the accepted events are appended to");

    CLI11_PARSE(app, argc, argv);
    if (!pw::ApplyCommonOptions(common)) return 2;

    if (*saveDump) return pw::SaveDumpCommand(saveFile);
    if (*saveWrite) return pw::SaveWriteCommand(saveFile);
    if (*prefsDump) return pw::PrefsDumpCommand();
    if (*simCmd) return pw::SimCommand(sim);
    if (*collectorCmd) return pw::CollectorCommand(collector);
    return pw::PlayCommand(play);
}
