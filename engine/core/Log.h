#pragma once
// Process log over spdlog: two levels in use (information, error), a console
// sink and, once a data folder is known, a file sink. Messages are written
// exactly as given; the prefix (time, level) is added by the sinks.
//
// Bounded on disk: the file rotates (corvellan.log, .1.log, .2.log ...), and a line
// repeated word for word more than repeatsPerMinute times within a minute (a retry
// loop) is held back for the rest of that minute, with one line saying so and one
// counting what was held back. Listeners hear every line.

#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error, Off };

struct LogLimits {
    std::size_t maxFileBytes = 16u << 20;  // per file, before rotating
    std::size_t files = 3;                 // kept beside the current one
    int repeatsPerMinute = 50;             // of one exact line, to the sinks
};

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    // Adds "<dataDir>/logs/corvellan.log" as a file sink. Safe to call again.
    static void OpenFile(const std::filesystem::path& dataDir, LogLimits limits = {});
    static void SetLevel(LogLevel level);
    static LogLevel ParseLevel(std::string_view name);  // "info", "error", "off"

    static void Info(std::string_view message);
    static void Error(std::string_view message);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Info(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Error(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }

    // Tests observe log lines through a listener; returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Drops the file sink and listeners, back to console at information level and the
    // default limits.
    static void Reset();
};

}  // namespace engine
