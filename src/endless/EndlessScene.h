#pragma once
// One scene of the endless mode as the worker hands it over: made from the
// recipe of its seed, checked by the validator the shipped scenes pass, and
// packed as a scene bundle file ready to open.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::endless {

struct EndlessScene {
    std::uint64_t seed = 0;  // the seed the scene was made from: the one shown and replayed
    std::string name;        // "endless_<seed>"
    std::string theme;
    std::filesystem::path bundle;  // the packed scene
    bool validated = false;        // passed the validator (never handed over otherwise)
    // Seeds tried before this one whose scenes the validator refused.
    std::vector<std::uint64_t> refused;
};

}  // namespace quorvane::endless
