#pragma once
// The consent popup: Yes accepts and closes; terms and privacy open their pages.
// It has no other way out, so the hide callback always receives true in practice.

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::ui {

class GDPRScreen : public BaseScreen {
public:
    // One page holding both texts; "#terms" and "#privacy" pick the part.
    static constexpr const char* kDefaultPolicyUrl = "https://corvellan.example/legal.html";

    engine::Button* termsBtn = nullptr;
    engine::Button* privacyBtn = nullptr;
    engine::Button* yesBtn = nullptr;
    std::string policyUrl = kDefaultPolicyUrl;
    // Opens a page in the browser; empty: logged only.
    std::function<void(const std::string&)> openUrl;
    void Wire();

    void Show(std::function<void(bool)> onHideCallback);
    void Hide();

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }

private:
    void Open(const char* fragment);

    bool mAcceptRes = false;
    std::function<void(bool)> mHideCallback;
};

}  // namespace quorvane::ui
