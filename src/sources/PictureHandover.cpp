/*
 * Carries sizes and decoded pictures to the main thread and pixel buffers back, all under one
 * mutex. A picture passes through Announce, Take, Answer, Ask and Push in that order. more_ wakes
 * the main thread for new work, while answered_ wakes both Ask and Close. writing_ rises when
 * Answer grants a buffer and falls when Push returns it.
 */
#include "src/sources/PictureHandover.h"

#include <utility>

void PictureHandover::Announce(const std::string& file, int width, int height) {
    {
        std::lock_guard lock(mutex_);
        batch_.announced.push_back({file, width, height});
    }
    more_.notify_one();
}

std::optional<engine::PixelTarget> PictureHandover::Ask(const std::string& file) {
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [&] { return closed_ || answers_.contains(file); });
    auto it = answers_.find(file);
    // Reached only through Close; an answer granted before Close is still handed out, since
    // writing_ already counts it.
    if (it == answers_.end()) {
        return std::nullopt;
    }
    // Counted as written to from the moment it was answered, so Close waits for it even
    // if this thread had not woken yet.
    auto target = it->second;
    answers_.erase(it);
    return target;
}

void PictureHandover::Push(SceneBundleOpener::Picture picture) {
    const bool wrote = picture.inTarget;
    {
        std::lock_guard lock(mutex_);
        batch_.pictures.push_back(std::move(picture));
        if (wrote && writing_ > 0) {
            --writing_;
        }
    }
    more_.notify_one();
    if (wrote) {
        answered_.notify_all();
    }
}

void PictureHandover::Finish() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    more_.notify_one();
    answered_.notify_all();
}

PictureHandover::Batch PictureHandover::Take() {
    std::lock_guard lock(mutex_);
    // Leaves an empty batch behind, so the lock is not held while the caller works through the
    // pictures.
    return std::exchange(batch_, {});
}

void PictureHandover::Answer(const std::string& file, std::optional<engine::PixelTarget> target) {
    {
        std::lock_guard lock(mutex_);
        if (target && !closed_) {
            ++writing_;
        }
        answers_[file] = closed_ ? std::nullopt : target;
    }
    answered_.notify_all();
}

bool PictureHandover::WaitForMore() {
    std::unique_lock lock(mutex_);
    more_.wait(lock, [this] { return finished_ || !batch_.Empty(); });
    // True may come with a batch still waiting, so the caller needs one more Take.
    return finished_;
}

void PictureHandover::Close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    answered_.notify_all();
    // Once finished, the opening's threads have all ended: nothing writes any more.
    answered_.wait(lock, [this] { return writing_ == 0 || finished_; });
}
