/*
 * Starts xdg-open as a child process, found through PATH, and leaves a thread behind to collect
 * its exit status.
 */
#include "engine/core/UrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool UrlLauncher::Open(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The error number comes back as the return value, not in errno.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("[UrlLauncher] cannot start xdg-open: error {}", rc);
        return false;
    }
    Log::Info("[UrlLauncher] opened {}", url);
    std::thread([pid] {
        int status = 0;
        // Without this wait the ended child would stay a zombie.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
