/*
 * Builds a full-size panel with two buttons and turns a press into an ad result. Build wires both
 * buttons to Report, StartShow stores the callback and activates the node, and Report hides the
 * panel and hands over the result. The stored callback is the only state between those calls.
 */
#include "src/ads/FakeAdView.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace quorvane::ads {

namespace {

engine::Button& Button(engine::Node& parent, const char* name, const char* label, engine::Vec2 pos,
                       engine::Color color) {
    auto& rt = parent.AddChild(name).AddBehaviour<engine::RectTransform>();
    rt.SetFixed({0.5f, 0.5f}, {420.f, 150.f}, pos);
    rt.GetNode().AddBehaviour<engine::Image>().SetColor(color);
    auto& button = rt.GetNode().AddBehaviour<engine::Button>();
    auto& textRt = rt.GetNode().AddChild("Label").AddBehaviour<engine::RectTransform>();
    textRt.SetStretch();
    auto& text = textRt.GetNode().AddBehaviour<engine::Text>();
    text.SetText(label);
    text.SetFontSize(56.f);
    text.SetBold(true);
    text.SetColor(engine::Color::Hex(0xffffff));
    text.SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    // The label covers the whole button, so it must not take the presses meant for the button
    // under it.
    text.SetRaycastTarget(false);
    return button;
}

}  // namespace

FakeAdView& FakeAdView::Build(engine::Node& container) {
    auto& rt = container.AddChild("FakeAd").AddBehaviour<engine::RectTransform>();
    rt.SetStretch();
    rt.GetNode().AddBehaviour<engine::Image>().SetColor(engine::Color::Hex(0x202a3c));
    auto& view = rt.GetNode().AddBehaviour<FakeAdView>();
    auto& titleRt = rt.GetNode().AddChild("Title").AddBehaviour<engine::RectTransform>();
    titleRt.SetFixed({0.5f, 0.65f}, {900.f, 200.f});
    auto& title = titleRt.GetNode().AddBehaviour<engine::Text>();
    title.SetText("Test ad");
    title.SetFontSize(88.f);
    title.SetBold(true);
    title.SetColor(engine::Color::Hex(0xffffff));
    title.SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    // The buttons sit at x -240 and 240, which is 480 apart; with a width of 420 that leaves a gap
    // of 60.
    view.cancelBtn =
        &Button(rt.GetNode(), "Cancel", "Cancel", {-240.f, -200.f}, engine::Color::Hex(0xe0524a));
    view.completeBtn = &Button(rt.GetNode(), "Complete", "Complete", {240.f, -200.f},
                               engine::Color::Hex(0x4cbb4a));
    view.cancelBtn->OnClick.Add(&view, [&view] { view.Report(AdShowResTypes::Canceled); });
    view.completeBtn->OnClick.Add(&view, [&view] { view.Report(AdShowResTypes::Watched); });
    return view;
}

void FakeAdView::StartShow(std::function<void(AdShowResTypes)> callback) {
    // Replaces any callback still waiting, which then gets no result.
    onShowCompleteResult = std::move(callback);
    GetNode().SetActive(true);
}

void FakeAdView::Report(AdShowResTypes result) {
    // The callback is taken out and the field cleared before the call. A second press finds
    // nothing to report, and a callback that starts a new show on this view does not have its
    // callback wiped or its panel hidden afterwards.
    auto callback = std::move(onShowCompleteResult);
    onShowCompleteResult = nullptr;
    GetNode().SetActive(false);
    if (callback) {
        callback(result);
    }
}

}  // namespace quorvane::ads
