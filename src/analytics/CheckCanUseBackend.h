#pragma once
// Asks whether the analytics back-end may be used (consent and availability are
// decided at start-up); the answer comes once, at once or when it is known.

#include <functional>

namespace quorvane::analytics {

using CheckCanUseBackend = std::function<void(std::function<void(bool canUse)>)>;

}  // namespace quorvane::analytics
