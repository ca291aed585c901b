#pragma once
// Bytes of texture pixels alive (decoded pictures, drawn text, the placeholder) and the
// most there were at once: the memory a run cannot do without, against which its resident
// set is weighed. Textures count themselves in when made and out when their pixels go.
// Any thread may read; textures are made and freed on the main thread.

#include <atomic>
#include <cstddef>

namespace engine {

class PictureMemory {
public:
    void Add(std::size_t bytes) {
        const std::size_t now = inUse_.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        std::size_t peak = peak_.load(std::memory_order_relaxed);
        while (now > peak && !peak_.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    void Remove(std::size_t bytes) { inUse_.fetch_sub(bytes, std::memory_order_relaxed); }

    std::size_t InUse() const { return inUse_.load(std::memory_order_relaxed); }
    std::size_t Peak() const { return peak_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::size_t> inUse_{0};
    std::atomic<std::size_t> peak_{0};
};

}  // namespace engine
