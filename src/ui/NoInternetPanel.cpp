/*
 * Builds the strip's node tree under the canvas and returns pointers to the parts that are moved
 * or filled in later; the line of text starts empty.
 */
#include "src/ui/NoInternetPanel.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace quorvane::ui {

NoInternetPanel NoInternetPanel::Build(const UiKit& kit, engine::Node& canvas) {
    NoInternetPanel out;
    // The vertical offset is -190 / 2 - 40 = -135, half the height plus a gap of 40.
    auto& rt = kit.Fixed(canvas, "NoInternetPanel", {0.5f, 1.f}, {kWidth, kHeight},
                         {0.f, -kHeight / 2.f - 40.f});
    // Information only: taps go through to what lies beneath.
    rt.GetNode().AddBehaviour<engine::CanvasGroup>().SetBlocksRaycasts(false);
    kit.Picture(rt.GetNode(), "panel_hud", engine::Color::Hex(0x8a3b3b)).SetRaycastTarget(false);
    auto& icon = kit.Fixed(rt.GetNode(), "Icon", {0.f, 0.5f}, {104.f, 104.f}, {86.f, 0.f});
    kit.Picture(icon.GetNode(), "icon_no_internet", engine::Color::Hex(0xffffff)).SetRaycastTarget(false);
    auto& textRt = kit.Stretch(rt.GetNode(), "Text");
    // The 170 inset keeps the text clear of the icon, which reaches to 86 + 104 / 2 = 138.
    textRt.SetStretch(170.f, 20.f, 36.f, 20.f);
    out.text = &kit.Label(textRt.GetNode(), "", 44.f, true, UiKit::kTextLight);
    out.text->SetWrap(true);
    out.panel = &rt;
    return out;
}

}  // namespace quorvane::ui
