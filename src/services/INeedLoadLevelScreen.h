#pragma once
// The need-load popup as the loader and the level loop use it; a run without
// screens gets a stand-in that presses OK and lets play continue at once.

#include <functional>

namespace quorvane::ui {

class INeedLoadLevelScreen {
public:
    enum class ActionBtnTypes { Ok = 0, Close = 1 };

    virtual ~INeedLoadLevelScreen() = default;
    virtual void ShowForDLC(std::function<void(ActionBtnTypes)> okClickCallback,
                            bool hideCloseBtn) = 0;
    virtual void ShowWindowOnly(std::function<void(ActionBtnTypes)> okClickCallback,
                                bool hideCloseBtn) = 0;
    virtual void HideWindowOnly(std::function<void()> complete) = 0;
    virtual void Hide(std::function<void()> complete) = 0;
    virtual void ShowFake(std::function<void()> onHideComplete) = 0;
};

}  // namespace quorvane::ui
