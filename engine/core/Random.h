#pragma once
// Random integers in a half-open range, seedable so runs and tests repeat.

#include <cstdint>
#include <random>

namespace engine {

class IRandom {
public:
    virtual ~IRandom() = default;
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

class Random final : public IRandom {
public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : engine_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
