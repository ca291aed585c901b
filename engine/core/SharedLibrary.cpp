#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

std::optional<SharedLibrary> SharedLibrary::Open(const char* soname, std::string_view logTag) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        Log::Error("{} cannot load {}: {}", logTag, soname, dlerror());
        return std::nullopt;
    }
    return SharedLibrary(handle, soname, logTag);
}

void* SharedLibrary::Symbol(const char* name) const {
    // The handle's search covers the libraries it depends on as well.
    void* entry = dlsym(handle_, name);
    if (!entry) {
        Log::Error("{} {} lacks {}", logTag_, soname_, name);
    }
    return entry;
}

}  // namespace engine
