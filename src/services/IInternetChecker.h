#pragma once
// Whether the internet is reachable, as the last probe found it (true until the first
// probe answers). An immediate check probes at once; every pending callback is answered
// exactly once, on the main thread, with that probe's result (false on a timeout).

#include <functional>

namespace quorvane {

class IInternetChecker {
public:
    virtual ~IInternetChecker() = default;
    virtual bool InternetAvailable() const = 0;
    virtual void CheckInternetConnectionImmediate(std::function<void(bool)> callback) = 0;
};

}  // namespace quorvane
