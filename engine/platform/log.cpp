// The engine log. See log.h for the threading rules; the design in short:
// - State: one mutex over the sinks (stderr flag, file, captures) and the subscriber list.
// - A subscriber is an entry held by shared_ptr, with its own small mutex, an "active" flag and a
//   count of calls reserved or running on any thread. Write reserves every entry under the log
//   mutex, releases it, then calls the entries one by one. Unsubscribe removes the entry, clears
//   "active" and waits until only calls reserved by its own thread remain (so a subscriber may
//   unsubscribe itself, or another one, from inside a callback).
#include "engine/platform/log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/base/ascii.h"
#include "engine/platform/log_markup.h"

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace pw {

namespace {

struct SubscriberEntry {
    Log::Token token = 0;
    Log::Subscriber fn;
    std::mutex mutex;
    std::condition_variable idle;
    int reserved = 0;  // calls reserved or running, all threads
    bool active = true;
};

struct LogState {
    std::mutex mutex;
    bool stderrEnabled = true;
    std::FILE* file = nullptr;
    std::vector<LogCapture*> captures;
    std::vector<std::shared_ptr<SubscriberEntry>> subscribers;
    Log::Token nextToken = 1;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: threads may log during exit
    return *state;
}

std::atomic<int> g_minLevel{static_cast<int>(LogLevel::Info)};

// Entries this thread has reserved and not yet released (a multiset, usually tiny).
thread_local std::vector<SubscriberEntry*> t_reserved;
// > 0 while this thread is calling subscribers.
thread_local int t_dispatchDepth = 0;

void ReleaseReservation(SubscriberEntry& entry) {
    {
        std::lock_guard lock(entry.mutex);
        --entry.reserved;
    }
    entry.idle.notify_all();
    auto it = std::find(t_reserved.begin(), t_reserved.end(), &entry);
    if (it != t_reserved.end()) t_reserved.erase(it);
}

// A file or a pipe gets the plain text; a colour terminal the colours, its errors in red and
// warnings in yellow.
void WriteLine(std::FILE* stream, LogLevel level, std::string_view message, bool colour) {
    if (!colour) {
        const std::string plain = StripLogMarkup(message);
        std::fprintf(stream, "[%s] %s\n", LogLevelName(level), plain.c_str());
        return;
    }
    const char* tag = level == LogLevel::Error ? "\x1b[31m" : level == LogLevel::Warning ? "\x1b[33m" : "";
    const std::string shown = AnsiLogMarkup(message);
    std::fprintf(stream, "%s[%s]%s %s\n", tag, LogLevelName(level), *tag ? "\x1b[39m" : "", shown.c_str());
}

// Decided once per stream: whether the console stream is a terminal that takes colour. The
// browser's console is no terminal.
bool ConsoleTakesColour(std::FILE* stream) {
#ifdef __EMSCRIPTEN__
    (void)stream;
    return false;
#else
    static const bool err = TerminalTakesColour(isatty(fileno(stderr)) != 0, std::getenv("NO_COLOR"), std::getenv("TERM"));
    static const bool out = TerminalTakesColour(isatty(fileno(stdout)) != 0, std::getenv("NO_COLOR"), std::getenv("TERM"));
    return stream == stderr ? err : out;
#endif
}

// The console stream of a level. Natively every line goes to stderr, keeping stdout for the
// program's own output (sim's report, dumps). In a page stderr is the browser console's error
// channel, so only warnings and errors go there.
std::FILE* ConsoleStream(LogLevel level) {
#ifdef __EMSCRIPTEN__
    if (level == LogLevel::Info) return stdout;
#else
    (void)level;
#endif
    return stderr;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

std::optional<LogLevel> ParseLogLevel(std::string_view text) {
    const std::string lower = AsciiLower(text);
    if (lower == "info") return LogLevel::Info;
    if (lower == "warning") return LogLevel::Warning;
    if (lower == "error") return LogLevel::Error;
    return std::nullopt;
}

std::string EscapeControlCharacters(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // C1 controls arrive as UTF-8 (0xC2 0x80..0x9F); some terminals act on them too.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        // A tab is kept, and so is a line break that starts an indented continuation line (a
        // message's own layout): neither can pass for a line of its own.
        const bool continuation = byte == '\n' && i + 1 < text.size() && text[i + 1] == '\t';
        if ((byte >= 0x20 && byte != 0x7F && !c1) || byte == '\t' || continuation) {
            out.push_back(static_cast<char>(byte));
            continue;
        }
        switch (byte) {
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            default: break;
        }
        const auto escaped = c1 ? static_cast<unsigned char>(text[++i]) : byte;
        out += c1 ? "\\u00" : "\\x";
        out.push_back(kHex[escaped >> 4]);
        out.push_back(kHex[escaped & 0xF]);
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view raw) {
    if (static_cast<int>(level) < g_minLevel.load(std::memory_order_relaxed)) return;
    // Lines often carry text from outside (a server's answer, a file's name): a line break in it
    // would forge a line of its own, an escape sequence would reach the terminal, a NUL would cut
    // the line. Each sink and subscriber sees one line of printable text.
    const std::string escaped = EscapeControlCharacters(raw);
    const std::string_view message = escaped;

    LogState& state = State();
    std::vector<std::shared_ptr<SubscriberEntry>> targets;
    {
        std::lock_guard lock(state.mutex);
        if (state.stderrEnabled) {
            std::FILE* console = ConsoleStream(level);
            WriteLine(console, level, message, ConsoleTakesColour(console));
        }
        if (state.file) {
            WriteLine(state.file, level, message, false);
            std::fflush(state.file);
        }
        for (LogCapture* capture : state.captures) capture->lines_.push_back({level, std::string(message)});
        if (t_dispatchDepth == 0 && !state.subscribers.empty()) {
            targets = state.subscribers;
            for (auto& entry : targets) {
                std::lock_guard entryLock(entry->mutex);
                ++entry->reserved;
                t_reserved.push_back(entry.get());
            }
        }
    }

    ++t_dispatchDepth;
    for (auto& entry : targets) {
        bool active;
        {
            std::lock_guard entryLock(entry->mutex);
            active = entry->active;
        }
        if (active) {
            try {
                entry->fn(level, message);
            } catch (...) {
                // A subscriber must not take the log down with it; say so where a developer looks.
                std::lock_guard lock(state.mutex);
                std::fprintf(stderr, "[error] log subscriber %llu threw an exception\n",
                             static_cast<unsigned long long>(entry->token));
            }
        }
        ReleaseReservation(*entry);
    }
    --t_dispatchDepth;
}

void Log::SetMinLevel(LogLevel level) { g_minLevel.store(static_cast<int>(level)); }

LogLevel Log::MinLevel() { return static_cast<LogLevel>(g_minLevel.load()); }

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

bool Log::OpenFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "ae");  // "e": close-on-exec, so spawned programs do not inherit it
    if (!file) {
        Error("log: cannot open log file " + path.string() + " for appending");
        return false;
    }
    std::FILE* old = nullptr;
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        old = state.file;
        state.file = file;
    }
    if (old) std::fclose(old);
    return true;
}

void Log::CloseFile() {
    std::FILE* old = nullptr;
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        old = state.file;
        state.file = nullptr;
    }
    if (old) std::fclose(old);
}

Log::Token Log::Subscribe(Subscriber fn) {
    auto entry = std::make_shared<SubscriberEntry>();
    entry->fn = std::move(fn);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    entry->token = state.nextToken++;
    state.subscribers.push_back(entry);
    return entry->token;
}

void Log::Unsubscribe(Token token) {
    std::shared_ptr<SubscriberEntry> entry;
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        auto it = std::find_if(state.subscribers.begin(), state.subscribers.end(),
                               [token](const auto& e) { return e->token == token; });
        if (it == state.subscribers.end()) return;
        entry = *it;
        state.subscribers.erase(it);
    }
    const auto mine = static_cast<int>(std::count(t_reserved.begin(), t_reserved.end(), entry.get()));
    std::unique_lock entryLock(entry->mutex);
    entry->active = false;
    entry->idle.wait(entryLock, [&] { return entry->reserved <= mine; });
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(State().mutex);
    return lines_;
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    return ContainsAll(level, {substring});
}

bool LogCapture::ContainsAll(LogLevel level, std::initializer_list<std::string_view> substrings) const {
    std::lock_guard lock(State().mutex);
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        if (line.level != level) return false;
        return std::all_of(substrings.begin(), substrings.end(),
                           [&](std::string_view s) { return line.text.find(s) != std::string::npos; });
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(State().mutex);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [level](const Line& line) { return line.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    lines_.clear();
}

}  // namespace pw
