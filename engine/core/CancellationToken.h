#pragma once
// Cooperative cancellation: the source cancels, tokens observe. Tokens are cheap
// to copy and safe to read from any thread.

#include <atomic>
#include <memory>

namespace engine {

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled
    bool IsCancellationRequested() const { return flag_ && flag_->load(std::memory_order_acquire); }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> flag_;
};

class CancellationSource {
public:
    CancellationSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    CancellationToken Token() const { return CancellationToken(flag_); }
    void Cancel() { flag_->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return flag_->load(std::memory_order_acquire); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace engine
