// Opening a web page: validated, then recorded, or spawned through xdg-open without a shell (in
// the browser build: opened in a new tab of the page's browser, with no access back to the game).
#include "engine/platform/open_url.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/platform/log.h"

#ifdef __EMSCRIPTEN__
// Decides whether a URL may open and sends it to one destination. OpenUrl runs IsOpenableUrl
// first, then looks under g_mutex for a live recorder; the newest one takes the URL, and only when
// there is none does Spawn hand it to the platform. UrlRecorder objects enter and leave
// g_recorders in their constructor and destructor, and the same mutex covers that list and the
// URLs each recorder holds.
EM_JS(int, pw_open_in_new_tab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
});
#else
extern char** environ;
#endif

namespace pw {

namespace {

std::mutex g_mutex;
// In construction order, so back() is the newest. The pointers are not owned; each recorder
// removes itself when destroyed.
std::vector<UrlRecorder*> g_recorders;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

#ifdef __EMSCRIPTEN__
bool Spawn(const std::string& url) { return pw_open_in_new_tab(url.c_str()) != 0; }
#else
bool Spawn(const std::string& url) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with no blocked signals and default SIGPIPE, whatever this process uses.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The mask and the default set above take effect only because these two flags name them.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = "xdg-open";
    std::string argument = url;
    // argv wants writable char pointers, hence the local string copies; the null ends the list.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error code is the return value, not errno.
    const int error = posix_spawnp(&pid, "xdg-open", nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        Log::Error("open url: cannot start xdg-open: " + std::string(std::strerror(error)));
        return false;
    }
    // Reaped off the main thread so the frame never waits for the browser.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait; without the retry the ended child would stay a zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) schemeLength = 8;
    else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
    else return false;
    if (url.size() == schemeLength) return false;  // no host
    // The cast matters where char is signed: byte 0xC3 would be -61 and count as a control
    // character, but as 195 it passes.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("open url: refused \"" + std::string(url.substr(0, 200)) + "\" (only http and https URLs open)");
        return false;
    }
    {
        // The block releases the lock before Spawn runs, so starting a process never holds up
        // recorders.
        std::lock_guard lock(g_mutex);
        if (!g_recorders.empty()) {
            g_recorders.back()->urls_.emplace_back(url);
            return true;
        }
    }
    return Spawn(std::string(url));
}

UrlRecorder::UrlRecorder() {
    std::lock_guard lock(g_mutex);
    g_recorders.push_back(this);
}

UrlRecorder::~UrlRecorder() {
    std::lock_guard lock(g_mutex);
    std::erase(g_recorders, this);
}

std::vector<std::string> UrlRecorder::Urls() const {
    std::lock_guard lock(g_mutex);
    return urls_;
}

void UrlRecorder::Clear() {
    std::lock_guard lock(g_mutex);
    urls_.clear();
}

std::vector<std::string> OpenedUrls() {
    std::lock_guard lock(g_mutex);
    // Reads urls_ directly, since Urls() would lock the same non-recursive mutex again.
    return g_recorders.empty() ? std::vector<std::string>{} : g_recorders.back()->urls_;
}

}  // namespace pw
