#pragma once
// Shared by the fuzz targets and their GCC replay: a check that stops the run with
// the failed condition, and a quiet log (listeners still hear every line).

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#ifndef FUZZ_MASK_OPEN_BUGS
#define FUZZ_MASK_OPEN_BUGS 0
#endif

namespace fuzz {

[[noreturn]] inline void CheckFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

// Once per process: the console sink would cost more than the code under test.
inline void QuietLog() {
    static const bool done = [] {
        engine::Log::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)done;
}

inline std::string_view Text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Runs one input. With FUZZ_MASK_OPEN_BUGS (off by default; see fuzz/README.md) a json
// exception escaping the code under test is taken for a known open bug and ends the
// input quietly, so fuzzing goes on past it while the bug waits for its fix.
template <typename Body>
int Run(Body&& body) {
#if FUZZ_MASK_OPEN_BUGS
    try {
        body();
    } catch (const nlohmann::json::exception&) {
    }
#else
    body();
#endif
    return 0;
}

// Whether checks of known open bugs are skipped (see Run).
constexpr bool kMaskOpenBugs = FUZZ_MASK_OPEN_BUGS;

}  // namespace fuzz

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::CheckFailed(#cond, __FILE__, __LINE__))
