// The browser build's entry: the page's address options (?seed=N, ?scene=peak, ?log=LEVEL), the
// common options of every run, the persistent data folder, then the session, which keeps running
// on the page's animation frames after main returns.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/commands.h"
#include "app/web/web_session.h"
#include "app/web/web_storage.h"
#include "engine/platform/content_directory.h"

// The value of one query parameter of the page's address, or "" (allocated; the caller frees it).
EM_JS(char*, pw_query_value, (const char* name), {
    var v = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

namespace {
std::string Query(const char* name) {
    char* v = pw_query_value(name);
    std::string s = v ? v : "";
    std::free(v);
    return s;
}
}  // namespace

int main() {
    pw::CommonOptions common;
    const std::string seed = Query("seed"), log = Query("log");
    if (!seed.empty()) {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(seed.c_str(), &end, 10);
        if (end && *end == '\0') common.seed = n;
        else std::fprintf(stderr, "popworks: ignoring seed=%s, not a whole number\n", seed.c_str());
    }
    if (!log.empty()) common.logLevel = log;
    // The page has no program folder to find its content beside: it is packed into the page's data.
    common.contentDir = PW_WEB_CONTENT_FOLDER;
    if (!pw::ApplyCommonOptions(common)) return 2;
    // As on the desktop: without its tuning data the page would play a different game on built-in
    // values, so it says what is missing instead (the page shows the line).
    if (std::string problem = pw::CheckTuningDataDirectory(pw::TuningDataDirectory()); !problem.empty()) {
        std::fprintf(stderr, "popworks: %s\n", problem.c_str());
        return 1;
    }
    pw::StartWebStorage();

    pw::WebRun run;
    run.peak = Query("scene") == "peak";
    return pw::WebSession::Start(run) ? 0 : 1;
}
