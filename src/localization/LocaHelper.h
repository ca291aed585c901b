#pragma once
// Put beside a text label: at creation the label shows the text of `needKey`
// in the device's language (nothing happens for an empty key).

#include <string>

#include "engine/core/Behaviour.h"

namespace quorvane::localization {

class LocaHelper final : public engine::CloneableBehaviour<LocaHelper> {
public:
    LocaHelper() = default;
    explicit LocaHelper(std::string key) : needKey(std::move(key)) {}

    std::string needKey;

protected:
    void Awake() override;
};

}  // namespace quorvane::localization
