#pragma once
// A wiring mistake (a collaborator left out at creation) is a programming
// error: it stops the program at once with a message naming what is missing,
// instead of a null dereference frames later.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

inline void Require(const void* dependency, std::string_view owner, std::string_view what) {
    if (dependency) {
        return;
    }
    Log::Error("[{}] wiring: no {}", owner, what);
    std::fprintf(stderr, "[%.*s] wiring: no %.*s\n", static_cast<int>(owner.size()), owner.data(),
                 static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace engine
