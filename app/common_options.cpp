// The options every subcommand shares, and the checks a run of the game makes before it starts.
#include <cstdio>
#include <string>

#include "app/commands.h"
#include "engine/platform/application.h"
#include "engine/platform/content_directory.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace pw {

bool ApplyCommonOptions(const CommonOptions& options) {
    Application::SetVersion(PW_VERSION);
    auto level = ParseLogLevel(options.logLevel);
    if (!level) {
        std::fprintf(stderr, "popworks: --log-level must be info, warning or error, not '%s'\n", options.logLevel.c_str());
        return false;
    }
    Log::SetMinLevel(*level);
    if (!options.dataDir.empty()) SetDataDirectory(options.dataDir);
    if (!options.contentDir.empty()) SetContentDirectory(options.contentDir);
    if (options.seed) Random::Engine().Seed(*options.seed);
    return true;
}

bool PrepareGameRun(const char* command) {
    // Without its tuning data the game would run on built-in values: a broken install must say
    // so, not play a different game.
    if (std::string problem = CheckTuningDataDirectory(TuningDataDirectory()); !problem.empty()) {
        std::fprintf(stderr, "popworks %s: %s\n(the program reads it from ../share/popworks/data beside its own folder; "
                     "--content-dir names another content folder)\n", command, problem.c_str());
        return false;
    }
    // Checked now, so that an unusable folder is one clear refusal instead of an error a second
    // and a run that saves nothing.
    if (std::string problem = ClaimDataDirectory(); !problem.empty()) {
        std::fprintf(stderr, "popworks %s: %s\n", command, problem.c_str());
        return false;
    }
    return true;
}

}  // namespace pw
