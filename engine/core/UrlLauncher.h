#pragma once
// Hands a URL to the desktop's opener (xdg-open), started directly with the URL
// as its one argument: no shell ever sees it. The call returns at once; the
// opener is reaped on a detached thread. Callers check what they open.

#include <string>

namespace engine {

class UrlLauncher {
public:
    // False when the opener could not be started (not installed, no process).
    static bool Open(const std::string& url);
};

}  // namespace engine
