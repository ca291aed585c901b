/*
 * Writes log lines to spdlog sinks and passes them to registered listeners, all through one
 * process-wide LogState. Info and Error both go through Write, which filters by level, lets Admit
 * hold back repeated lines, and then calls the listeners. s.mutex guards the state, while
 * listenerMutex covers the listener calls; code that needs both takes listenerMutex first.
 * OpenFile adds a rotating file beside the console, and Reset returns to a console-only logger
 * with default settings.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Held while listeners run, so RemoveListener returns only once no call of
    // that listener is in flight. Recursive: a listener may log.
    std::recursive_mutex listenerMutex;
    std::shared_ptr<spdlog::logger> logger;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    LogLevel level = LogLevel::Info;
    bool fileOpen = false;
    LogLimits limits;
    // Exact lines written in the current minute, by count.
    std::unordered_map<std::string, int> repeats;
    std::chrono::steady_clock::time_point windowStart = std::chrono::steady_clock::now();
};

// Lines tracked per minute at most; beyond, new lines pass unchecked.
constexpr std::size_t kMaxTrackedLines = 1024;

// Built on first use, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

std::shared_ptr<spdlog::logger> MakeConsoleLogger() {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto logger = std::make_shared<spdlog::logger>("corvellan", sink);
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::err);
    return logger;
}

// Creates the console logger on demand, so lines can be written before OpenFile. The caller holds
// s.mutex.
spdlog::logger& Logger(LogState& s) {
    if (!s.logger) {
        s.logger = MakeConsoleLogger();
    }
    return *s.logger;
}

// Whether a line goes to the sinks (caller holds s.mutex); notes about held-back lines
// are written here.
bool Admit(LogState& s, std::string_view message) {
    if (s.limits.repeatsPerMinute <= 0) {
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    // The window is not on a timer: it closes when the first line arrives a minute or more after
    // windowStart, and the summaries are written then. With a limit of 5, a line seen 12 times is
    // reported as 7 held back. These notes go straight to the logger and are not counted
    // themselves.
    if (now - s.windowStart >= std::chrono::minutes(1)) {
        for (const auto& [line, count] : s.repeats) {
            if (count > s.limits.repeatsPerMinute) {
                Logger(s).info("[Log] {} repeats held back of: {}",
                               count - s.limits.repeatsPerMinute, line);
            }
        }
        s.repeats.clear();
        s.windowStart = now;
    }
    auto it = s.repeats.find(std::string(message));
    if (it == s.repeats.end()) {
        if (s.repeats.size() < kMaxTrackedLines) {
            s.repeats.emplace(std::string(message), 1);
        }
        return true;
    }
    // With a limit of 3, occurrences one to three pass, the fourth writes the note below and is
    // held back, and later ones are dropped silently until the window closes.
    const int count = ++it->second;
    if (count == s.limits.repeatsPerMinute + 1) {
        Logger(s).info("[Log] line repeated {} times this minute, held back until the next: {}",
                       s.limits.repeatsPerMinute, message);
    }
    return count <= s.limits.repeatsPerMinute;
}

void Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Taken before s.mutex, in the same order as in RemoveListener; reversing it in one place
    // could deadlock two threads.
    std::lock_guard calls(s.listenerMutex);
    // Listeners run from this copy after s.mutex is released. That mutex is not recursive, so a
    // listener that logs or adds another listener would otherwise block on itself. One added
    // during the calls first hears the next line.
    std::map<int, Log::Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.level == LogLevel::Off || (s.level == LogLevel::Error && level == LogLevel::Info)) {
            // Listeners still hear everything so tests do not depend on the level.
        } else if (Admit(s, message)) {
            // The message is passed as an argument to "{}", so braces in it are not read as format
            // fields.
            Logger(s).log(level == LogLevel::Error ? spdlog::level::err : spdlog::level::info, "{}",
                          message);
        }
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners) {
        listener(level, message);
    }
}

}  // namespace

// A later call still updates limits, and with it the repeat limit, but the open file keeps the
// size and file count it was created with.
void Log::OpenFile(const std::filesystem::path& dataDir, LogLimits limits) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.limits = limits;
    if (s.fileOpen) {
        return;
    }
    std::error_code ec;
    // An error here is not reported on its own; if the file then cannot be opened, the sink throws
    // and the catch logs it. fileOpen stays false, so a later call tries again.
    std::filesystem::create_directories(dataDir / "logs", ec);
    try {
        // The size is raised to at least 1 because spdlog refuses a rotating file with a maximum
        // of 0.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (dataDir / "logs" / "corvellan.log").string(),
            std::max<std::size_t>(limits.maxFileBytes, 1), limits.files);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        Logger(s).sinks().push_back(file);
        s.fileOpen = true;
    } catch (const spdlog::spdlog_ex& e) {
        Logger(s).error("log file not opened: {}", e.what());
    }
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

// Matching is exact and lower case; any other name, such as "Error", gives Info.
LogLevel Log::ParseLevel(std::string_view name) {
    if (name == "error") {
        return LogLevel::Error;
    }
    if (name == "off") {
        return LogLevel::Off;
    }
    return LogLevel::Info;
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

// Ids only count up, even across Reset, so a stale id cannot remove a newer listener.
int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

// Waits for listener calls running on other threads, so the caller must not hold a lock that a
// listener needs. An unknown id does nothing.
void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard calls(s.listenerMutex);
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Log::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.logger) {
        s.logger->flush();
    }
    // The new logger has no file sink, which is why fileOpen is cleared as well: the next OpenFile
    // attaches one again.
    s.logger = MakeConsoleLogger();
    s.listeners.clear();
    s.level = LogLevel::Info;
    s.fileOpen = false;
    s.limits = LogLimits{};
    s.repeats.clear();
    s.windowStart = std::chrono::steady_clock::now();
}

}  // namespace engine
