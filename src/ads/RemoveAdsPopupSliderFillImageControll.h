#pragma once
// The popup's progress bar: "{0}%" text and a horizontal fill, in one colour
// while the value falls and another while it rises.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvane::modules::rempveadspopup {

class RemoveAdsPopupSliderFillImageControll final : public engine::Behaviour {
public:
    engine::Text* sliderText = nullptr;
    engine::Image* fill = nullptr;
    engine::Color typeLess = engine::Color::Hex(0xf2b632);
    engine::Color typeGreater = engine::Color::Hex(0x4cbb4a);
    float value = 0.f;  // 0..1

    void SetValue(int percent);
    int CurPercent() const { return curPercent; }
    bool Falling() const { return falling_; }

private:
    int curPercent = 0;
    int lastPercent = 0;
    bool falling_ = false;
};

}  // namespace quorvane::modules::rempveadspopup
