#include <cstdio>

#include "app/commands.h"
#include "engine/platform/application.h"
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
    if (options.seed) Random::Engine().Seed(*options.seed);
    return true;
}

}  // namespace pw
