// The engine log: info / warning / error lines, fanned out to sinks (stderr, a file, an in-memory
// capture for tests) and to subscribers. Safe to call from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pw {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Subscriber = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
};

}  // namespace pw
