#pragma once
// A message popup: a title, a text and OK, which closes it and then calls back.

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/BaseScreen.h"
#include "src/ui/IInfoPopupScreen.h"

namespace quorvane::ui {

class InfoPopupScreen : public BaseScreen, public IInfoPopupScreen {
public:
    // Set by whoever builds the popup, then Wire().
    engine::Button* okBtn = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* descrText = nullptr;
    void Wire();

    void Show(const std::string& titletext, const std::string& descriptiontext,
              std::function<void()> onHideComplete) override;

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }

private:
    void OnOkClick();

    std::function<void()> mOnHideComplete;
};

}  // namespace quorvane::ui
