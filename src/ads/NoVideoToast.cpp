/*
 * Builds the notice once, hidden, and reuses it. Show looks up the text, zeroes the elapsed time
 * and activates the node; Update then counts unscaled time, fades the end of the display and
 * deactivates the node again. The notice built last is reachable through a file-level pointer that
 * OnDestroy clears.
 */
#include "src/ads/NoVideoToast.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"

namespace quorvane::ads {

namespace {
constexpr float kFadeSecs = 0.25f;
NoVideoToast* sCurrent = nullptr;
}  // namespace

NoVideoToast* NoVideoToast::Current() {
    return sCurrent;
}

void NoVideoToast::OnDestroy() {
    // Another notice may have been built since; its pointer must survive the destruction of this
    // one.
    if (sCurrent == this) {
        sCurrent = nullptr;
    }
}

NoVideoToast& NoVideoToast::Build(const ui::UiKit& kit, engine::Node& canvas) {
    auto& rt = kit.Fixed(canvas, "NoVideoToast", {0.5f, 1.f}, {940.f, 200.f}, {0.f, -330.f});
    auto& toast = rt.GetNode().AddBehaviour<NoVideoToast>();
    sCurrent = &toast;
    toast.cg_ = &rt.GetNode().AddBehaviour<engine::CanvasGroup>();
    toast.cg_->SetBlocksRaycasts(false);
    kit.Picture(rt.GetNode(), "panel_hud", engine::Color::Hex(0x3a2f4a)).SetRaycastTarget(false);
    auto& icon = kit.Fixed(rt.GetNode(), "Icon", {0.f, 0.5f}, {110.f, 110.f}, {90.f, 0.f});
    kit.Picture(icon.GetNode(), "icon_ad_video", engine::Color::Hex(0xffffff))
        .SetRaycastTarget(false);
    auto& textRt = kit.Stretch(rt.GetNode(), "Text");
    textRt.SetStretch(200.f, 20.f, 40.f, 20.f);
    toast.text_ = &kit.Label(textRt.GetNode(), "", 42.f, true, ui::UiKit::kTextLight);
    toast.text_->SetWrap(true);
    rt.GetNode().SetActive(false);
    return toast;
}

void NoVideoToast::Show() {
    text_->SetText(localization::LocalizationManager::GetLoca("key_no_internet_panel_no_ads"));
    shownFor_ = 0.f;
    ++timesShown_;
    GetNode().SetActive(true);
    cg_->SetAlpha(1.f);
    ui::UIManager::ScreenShown("no_video");
}

void NoVideoToast::Update() {
    shownFor_ += GetRuntime().GetTime().UnscaledDeltaTime();
    float left = kShowSecs - shownFor_;
    // With 3 s in all and a 0.25 s fade, alpha stays at 1 until 2.75 s; at 2.875 s, 0.125 s are
    // left and alpha is 0.5.
    cg_->SetAlpha(std::clamp(left / kFadeSecs, 0.f, 1.f));
    if (left <= 0.f) {
        GetNode().SetActive(false);
    }
}

}  // namespace quorvane::ads
