#pragma once
// The message popup as the challenge flow and the cross-promotion use it.

#include <functional>
#include <string>

namespace quorvane::ui {

class IInfoPopupScreen {
public:
    virtual ~IInfoPopupScreen() = default;
    // Shows both texts; onHideComplete once OK has closed the popup.
    virtual void Show(const std::string& titletext, const std::string& descriptiontext,
                      std::function<void()> onHideComplete) = 0;
};

}  // namespace quorvane::ui
