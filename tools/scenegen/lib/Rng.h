#pragma once
// Deterministic random numbers for drawing: the same seed gives the same
// picture on every machine and standard library (std distributions do not
// promise that), so a recipe always regenerates byte-identical PNGs.

#include <cstdint>
#include <string_view>

namespace scenegen {

class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in [lo, hi] (both included).
    int Int(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool Chance(double p) { return Unit() < p; }
    std::uint32_t Seed() { return static_cast<std::uint32_t>(Next()); }

    // Stable 64-bit hash of a text (FNV-1a), for seeds derived from names.
    static std::uint64_t Hash(std::string_view text) {
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : text) {
            h = (h ^ c) * 1099511628211ull;
        }
        return h;
    }

private:
    std::uint64_t state_;
};

}  // namespace scenegen
