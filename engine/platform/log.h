// The engine log: info / warning / error lines, fanned out to sinks (stderr, a file, in-memory
// captures for tests) and to subscribers. Safe to call from any thread.
//
// Threading: one mutex guards the sinks and the subscriber list. Sinks are written under it (they
// are ours and never log). Subscribers are called after it is released, from a copy of the list,
// so a subscriber may log, subscribe or unsubscribe without deadlocking. A line logged from inside
// a subscriber (on the same thread) goes to the sinks but is not handed to subscribers again, which
// keeps a logging subscriber from recursing forever.
// Unsubscribe(token) returns only when no other thread is still inside that subscriber, so an
// object may unsubscribe in its destructor and then die safely. (Do not call Unsubscribe while
// holding a lock that the subscriber itself takes: that would wait forever.)
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);
// "info", "warning", "error" (any case); nullopt for anything else. For --log-level.
std::optional<LogLevel> ParseLogLevel(std::string_view text);

// `text` with its control characters written out, so that text from outside (a server's answer,
// a file name) can neither forge a line of its own, nor reach the terminal as an escape
// sequence, nor cut the line with a NUL: a line break as "\n" (kept only where a tab follows it,
// the start of an indented continuation line of a message's own), "\r", other C0 bytes and DEL
// as "\x1b" and the like, the C1 controls (as UTF-8) as "\u009b" and the like; tabs stay. Every
// line logged goes through it.
std::string EscapeControlCharacters(std::string_view text);

class Log {
public:
    using Subscriber = std::function<void(LogLevel, std::string_view)>;
    using Token = std::uint64_t;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Lines below the minimum level are dropped everywhere (sinks, captures, subscribers).
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();

    // The stderr sink is on by default.
    static void SetStderrEnabled(bool enabled);

    // Appends every line to the file (created if missing), flushed per line so a crash keeps the
    // tail. Replaces a file sink already open. Returns false (and logs why) when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    // Calls fn for every line, possibly from any thread. Token 0 is never returned.
    static Token Subscribe(Subscriber fn);
    // Unknown or already removed tokens are ignored. See the threading note above.
    static void Unsubscribe(Token token);
};

// Records every line logged (from any thread) while it is alive. For tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(LogLevel level, std::string_view substring) const;
    bool ContainsAll(LogLevel level, std::initializer_list<std::string_view> substrings) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    std::vector<Line> lines_;  // guarded by the log's mutex
};

}  // namespace pw
