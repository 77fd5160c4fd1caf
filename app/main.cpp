// popworks: the one executable. Subcommands are set up here (CLI11 is included in this file
// only, it is slow to compile) and carried out by the functions of app/commands.h.
#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"Popworks: an idle game about a popcorn machine"};
    app.set_version_flag("--version", std::string("popworks ") + PW_VERSION);
    app.require_subcommand(0, 1);

    auto* play = app.add_subcommand("play", "Play the game in a window (the default)");
    (void)play;

    CLI11_PARSE(app, argc, argv);
    std::puts("popworks: the engine core is in place; the game is still to come.");
    return 0;
}
