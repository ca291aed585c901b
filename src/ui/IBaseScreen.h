#pragma once
// A screen or popup as event handlers and other subsystems see it.

#include <functional>

#include "engine/core/Event.h"

namespace quorvane::ui {

class IBaseScreen {
public:
    virtual ~IBaseScreen() = default;
    virtual engine::Event<IBaseScreen&>& OnShowStartEvent() = 0;
    virtual engine::Event<IBaseScreen&>& OnShowDoneEvent() = 0;
    virtual engine::Event<IBaseScreen&>& OnHideEvent() = 0;
    virtual void DoHide(std::function<void()> complete) = 0;
    virtual void DoShow(std::function<void()> complete) = 0;
};

}  // namespace quorvane::ui
