#pragma once
// Process log over spdlog: two levels in use (information, error), a console
// sink and, once a data folder is known, a file sink. Messages are written
// exactly as given; the prefix (time, level) is added by the sinks.

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error, Off };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    // Adds "<dataDir>/logs/corvellan.log" as a file sink. Safe to call again.
    static void OpenFile(const std::filesystem::path& dataDir);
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
    // Drops the file sink and listeners, back to console at information level.
    static void Reset();
};

}  // namespace engine
