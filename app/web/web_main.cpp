// The browser build's entry: the page's address options (?seed=N, ?scene=peak, ?log=LEVEL, ?set=Asset.field=value, repeatable), the
// common options of every run, the persistent data folder, then the session, which keeps running
// on the page's animation frames after main returns.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/web/web_session.h"
#include "app/web/web_storage.h"
#include "engine/platform/content_directory.h"

// Every value of a repeatable query parameter, each ending in a NUL, the list ending in an empty
// one (allocated; the caller frees it).
EM_JS(char*, pw_query_values, (const char* name), {
    var all = new URLSearchParams(window.location.search).getAll(UTF8ToString(name));
    var nul = String.fromCharCode(0);
    var text = all.map(function(v) { return v + nul; }).join("") + nul;
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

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
std::vector<std::string> QueryAll(const char* name) {
    std::vector<std::string> values;
    char* v = pw_query_values(name);
    for (const char* at = v; at && *at; at += std::strlen(at) + 1) values.emplace_back(at);
    std::free(v);
    return values;
}
}  // namespace

// Where the page's data package puts the content (app/web/CMakeLists.txt): the page has no
// executable to find it beside.
constexpr const char* kPageContentFolder = "/share/popworks";

int main() {
    pw::CommonOptions common;
    common.contentDir = kPageContentFolder;
    const std::string seed = Query("seed"), log = Query("log");
    if (!seed.empty()) {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(seed.c_str(), &end, 10);
        if (end && *end == '\0') common.seed = n;
        else std::fprintf(stderr, "popworks: ignoring seed=%s, not a whole number\n", seed.c_str());
    }
    if (!log.empty()) common.logLevel = log;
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
    run.overrides = QueryAll("set");
    return pw::WebSession::Start(run) ? 0 : 1;
}
