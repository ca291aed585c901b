/*
 * Collects log lines through a listener registered with the engine log for exactly the object's
 * lifetime. Writers and readers share one mutex, and the readers return copies or counts, so
 * results stay valid while logging goes on.
 */
#include "tests/support/LogCapture.h"

namespace test_support {

LogCapture::LogCapture() {
    listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // The listener captures `this`, so it must go before the members are destroyed.
    engine::Log::RemoveListener(listener_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> errors;
    for (const auto& line : lines_) {
        if (line.level == engine::LogLevel::Error) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

std::size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& line : lines_) {
        // A line counts once however often it holds the fragment.
        if (line.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace test_support
