#pragma once
// The hint button as the hint lesson handles it: lifted above the lesson's
// dimming (its node re-parented and put back), its presses, and its fades.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Node.h"

namespace quorvane {

class ITutorHintButton {
public:
    virtual ~ITutorHintButton() = default;
    virtual engine::Node& ButtonNode() = 0;
    virtual engine::Event<>& OnClick() = 0;
    virtual void ShowAnim(std::function<void()> complete) = 0;
    virtual void HideImmediate() = 0;
};

}  // namespace quorvane
