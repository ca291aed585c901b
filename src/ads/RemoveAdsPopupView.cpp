/*
 * Assembles the popup's node tree in code: dimmer, window, title, icon, description, progress bar,
 * watch button with its spinner, and close button. Build stores pointers to the parts that change
 * later in the view, and the controller works through these. No click handlers are attached and no
 * progress is read here, so a fresh view shows 0% until the controller refreshes it.
 */
#include "src/ads/RemoveAdsPopupView.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "src/localization/LocalizationManager.h"

namespace quorvane::modules::rempveadspopup {

using engine::Color;
using quorvane::localization::LocalizationManager;

// Each call builds a new tree under `parent`. `adsToWatch` and `periodSecs` only fill in the
// description; the rules for counting and timing stay with the controller.
RemoveAdsPopupView& RemoveAdsPopupView::Build(const ui::UiKit& kit, engine::Node& parent,
                                              int adsToWatch, int periodSecs) {
    auto& rt = kit.Stretch(parent, "RemoveAdsPopup");
    engine::Node& node = rt.GetNode();
    auto& view = node.AddBehaviour<RemoveAdsPopupView>();
    view.isPopup = true;
    auto& dim = kit.Stretch(node, "Dim");
    view.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    view.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    auto& window = kit.Fixed(node, "Window", {0.5f, 0.5f}, {900.f, 920.f});
    view.windowRt = &window;
    engine::Node& w = window.GetNode();
    kit.Picture(w, "panel", Color::Hex(0xfbf6ec));

    auto& title = kit.Fixed(w, "Title", {0.5f, 1.f}, {700.f, 130.f}, {0.f, -80.f});
    kit.Label(title.GetNode(), LocalizationManager::GetLoca("key_removeadspopup_title"), 80.f,
              true);
    auto& icon = kit.Fixed(w, "Icon", {0.5f, 0.7f}, {190.f, 190.f});
    auto& iconImage = kit.Picture(icon.GetNode(), "icon_no_ads", Color::Hex(0xe0524a));
    iconImage.SetColor(Color::Hex(0xe0524a));  // the white icon on the light window
    iconImage.SetRaycastTarget(false);
    auto& descr = kit.Fixed(w, "Descr", {0.5f, 0.5f}, {760.f, 150.f});
    kit.Label(descr.GetNode(),
              LocalizationManager::GetLocaFormat(
                  "key_removeadspopup_descr",
                  {std::to_string(adsToWatch), std::to_string(periodSecs / 60)}),
              44.f)
        .SetWrap(true);

    // Progress bar with its percent.
    auto& track = kit.Fixed(w, "Progress", {0.5f, 0.34f}, {680.f, 70.f});
    kit.Picture(track.GetNode(), "progress_track", Color::Hex(0x3a2f4a));
    auto& fillRt = kit.Stretch(track.GetNode(), "Fill");
    fillRt.SetStretch(10.f, 10.f, 10.f, 10.f);
    auto& fill = kit.Picture(fillRt.GetNode(), "progress_fill", Color::Hex(0x4cbb4a));
    fill.SetFill(engine::Image::FillMethod::Horizontal, 0);
    // An empty fill and the "0%" text match the bar's initial value of 0, so the first SetValue
    // counts as a rise and keeps the green set here.
    fill.SetFillAmount(0.f);
    auto& percent = kit.Stretch(track.GetNode(), "Percent");
    auto& slider = track.GetNode().AddBehaviour<RemoveAdsPopupSliderFillImageControll>();
    slider.fill = &fill;
    slider.sliderText = &kit.Label(percent.GetNode(), "0%", 40.f, true, ui::UiKit::kTextDark);
    view.m_ProgressSlider = &slider;

    // Watch section: button (icon + text) and its spinner.
    auto& section = kit.Fixed(w, "Watch", {0.5f, 0.14f}, {640.f, 170.f});
    // The group sits on the section and not on the button, so the controller's half alpha during a
    // period dims the button, its icon and its text together.
    view.m_AdsCG = &section.GetNode().AddBehaviour<engine::CanvasGroup>();
    view.m_AdsBtn =
        &kit.PillButton(section.GetNode(), "AdsButton", "green", "", {0.5f, 0.5f}, {640.f, 170.f});
    view.m_AdsBtnText = ui::UiKit::ButtonLabel(*view.m_AdsBtn);
    // Uneven margins keep the text clear of the video icon, which sits at the button's left edge.
    if (auto* labelRt = engine::RectTransform::Of(view.m_AdsBtnText->GetNode())) {
        labelRt->SetStretch(140.f, 20.f, 50.f, 0.f);
    }
    auto& adIcon =
        kit.Fixed(view.m_AdsBtn->GetNode(), "AdIcon", {0.f, 0.5f}, {90.f, 90.f}, {40.f, 8.f});
    // The icon lies on top of the button; without this it could take the taps meant for the
    // button.
    kit.Picture(adIcon.GetNode(), "icon_ad_video", ui::UiKit::kTextLight).SetRaycastTarget(false);
    view.m_AdsBtnIcon = &adIcon.GetNode();
    auto& spinnerRt = kit.Fixed(view.m_AdsBtn->GetNode(), "Spinner", {0.5f, 0.55f}, {110.f, 110.f});
    auto& spinner = spinnerRt.GetNode().AddBehaviour<RemoveAdsPopupCirclePreloader>();
    spinner.cg = &spinnerRt.GetNode().AddBehaviour<engine::CanvasGroup>();
    for (int i = 0; i < 8; ++i) {
        // Places the cells 45 degrees apart on a circle of radius 42, clockwise from the top, as x
        // uses the sine and y the cosine: cell 0 is at (0, 42), cell 2 at (42, 0), cell 4 at (0,
        // -42).
        float a = 6.2831853f * static_cast<float>(i) / 8.f;
        auto& cellRt = kit.Fixed(spinnerRt.GetNode(), "Cell" + std::to_string(i), {0.5f, 0.5f},
                                 {24.f, 24.f}, {42.f * std::sin(a), 42.f * std::cos(a)});
        auto& cell = cellRt.GetNode().AddBehaviour<engine::Image>();
        cell.SetColor(Color::Hex(0xffffff));
        cell.SetRaycastTarget(false);
        // The order of insertion is the order in which the spinner switches the cells, so the
        // light travels clockwise.
        spinner.activeCells.push_back(&cell);
    }
    // Starts inactive because Show activates the node itself, and Hide takes an inactive node as
    // already hidden.
    spinnerRt.GetNode().SetActive(false);
    view.m_CirclePreloaderAds = &spinner;

    view.m_CloseBtn =
        &kit.RoundButton(w, "CloseButton", "red", "icon_close", {1.f, 1.f}, 130.f, {-40.f, -40.f});
    // Left inactive so that nothing appears half set up; the controller attaches its handlers
    // first and then calls DoShow.
    node.SetActive(false);
    return view;
}

}  // namespace quorvane::modules::rempveadspopup
