/*
 * Clamps the percent to 0..100 and recolours the fill only when the direction changes; an equal
 * value counts as not falling, so 60, 40, 40 switches to typeLess and then back to typeGreater.
 */
#include "src/ads/RemoveAdsPopupSliderFillImageControll.h"

#include <fmt/format.h>
#include <algorithm>

namespace quorvane::modules::rempveadspopup {

void RemoveAdsPopupSliderFillImageControll::SetValue(int percent) {
    percent = std::clamp(percent, 0, 100);
    lastPercent = curPercent;
    curPercent = percent;
    if (sliderText) {
        sliderText->SetText(fmt::format("{}%", percent));
    }
    float next = percent / 100.f;
    bool falling = next < value;
    if (falling != falling_ && fill) {
        fill->SetColor(falling ? typeLess : typeGreater);
    }
    falling_ = falling;
    value = next;
    if (fill) {
        fill->SetFillAmount(value);
    }
}

}  // namespace quorvane::modules::rempveadspopup
