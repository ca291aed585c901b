#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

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
};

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

spdlog::logger& Logger(LogState& s) {
    if (!s.logger) {
        s.logger = MakeConsoleLogger();
    }
    return *s.logger;
}

void Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard calls(s.listenerMutex);
    std::map<int, Log::Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.level == LogLevel::Off || (s.level == LogLevel::Error && level == LogLevel::Info)) {
            // Listeners still hear everything so tests do not depend on the level.
        } else {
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

void Log::OpenFile(const std::filesystem::path& dataDir) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fileOpen) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir / "logs", ec);
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(
            (dataDir / "logs" / "corvellan.log").string(), false);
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

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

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
    s.logger = MakeConsoleLogger();
    s.listeners.clear();
    s.level = LogLevel::Info;
    s.fileOpen = false;
}

}  // namespace engine
