#pragma once
// Consent as the level loop waits for it.

#include <functional>

namespace quorvane {

enum class GDPRShowTypes { OnGameStart = 0, OnFinishLevel = 1 };

class IGDPRManager {
public:
    virtual ~IGDPRManager() = default;
    // True once it is known whether consent must be asked.
    virtual bool Inited() const = 0;
    // acceptRes once, whether or not a popup was shown.
    virtual void ShowGDPR(GDPRShowTypes showType, std::function<void(bool)> acceptRes) = 0;
};

}  // namespace quorvane
