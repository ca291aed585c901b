#pragma once

// A shared library opened by its soname the first time something needs it.
//
// Contract:
// - The library is never closed: entries bound from it stay valid for the process's life.
// - Open fails when the loader cannot find or load the library; it logs
//   "<tag> cannot load <soname>: <reason>" and gives nothing.
// - Bind looks one entry up; a missing entry is logged as "<tag> <soname> lacks <name>",
//   left null, and answered false, so a caller binds every entry and then decides.
// - Both may be called from any thread.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SharedLibrary {
public:
    static std::optional<SharedLibrary> Open(const char* soname, std::string_view logTag);

    template <typename F>
    bool Bind(const char* name, F& entry) const {
        entry = reinterpret_cast<F>(Symbol(name));
        return entry != nullptr;
    }

private:
    SharedLibrary(void* handle, const char* soname, std::string_view logTag)
        : handle_(handle), soname_(soname), logTag_(logTag) {}

    void* Symbol(const char* name) const;

    void* handle_;
    const char* soname_;
    std::string logTag_;
};

}  // namespace engine
