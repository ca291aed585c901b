/*
 * Builds the node tree for a full-screen ad and a banner strip, then shows, fills and hides the
 * two parts as the SDK asks. Build comes first, because the other methods use the pointers it
 * stores without checking them. Control runs both ways: MediationSdk calls the Show and Hide
 * methods, while Update reads the countdown back from the SDK and the buttons pass taps to it. The
 * view keeps only what it last drew; whether an ad is up or may close is decided by the SDK.
 */
#include "sdk/ads/AdOverlayView.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/MediationSdk.h"

namespace sdk::ads {

namespace {

using engine::Color;
using engine::Node;

engine::RectTransform& Rect(Node& parent, const char* name) {
    auto& rt = parent.AddChild(name).AddBehaviour<engine::RectTransform>();
    rt.SetStretch();
    return rt;
}

// The anchor is a fraction of the parent with y 0 at the bottom, so {1, 1} is the top right corner
// and a negative offset moves the node inwards from it.
engine::RectTransform& Fixed(Node& parent, const char* name, engine::Vec2 anchor, engine::Vec2 size,
                             engine::Vec2 pos = {}) {
    auto& rt = parent.AddChild(name).AddBehaviour<engine::RectTransform>();
    rt.SetFixed(anchor, size, pos);
    return rt;
}

// With raycast false the image is drawn but takes no taps, which decoration on top of a button
// needs.
engine::Image& Fill(Node& node, Color color, bool raycast = true) {
    auto& image = node.AddBehaviour<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

// Text never takes taps, so a label over a button does not block it.
engine::Text& Label(Node& node, std::string text, float size, bool bold, Color color) {
    auto& label = node.AddBehaviour<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    label.SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    label.SetWrap(true);
    label.SetAutoShrink(true, 32.f);
    label.SetRaycastTarget(false);
    return label;
}

// A made-up product per network, so consecutive ads look different.
const char* Headline(const std::string& network) {
    // A part of the name is enough, so "Bluebird Ads" matches here; a name that matches neither
    // test, even an empty one, gets the last text.
    if (network.find("Bluebird") != std::string::npos) {
        return "Bluebird Puzzle Quest\nMatch three, free to play!";
    }
    if (network.find("Meadow") != std::string::npos) {
        return "Meadow Farm Tycoon\nGrow your dream farm today";
    }
    return "Harbor Word Trip\nOne word a day keeps you sharp";
}

// Uses the same name tests as Headline, so text and colour change together; a network added to one
// belongs in the other too.
Color Tint(const std::string& network) {
    if (network.find("Bluebird") != std::string::npos) {
        return Color::Hex(0x3f7fd0);
    }
    if (network.find("Meadow") != std::string::npos) {
        return Color::Hex(0x4f9f55);
    }
    return Color::Hex(0xc8703a);
}

// Set by Build and cleared by OnDestroy; it does not own the view.
AdOverlayView* sCurrent = nullptr;

}  // namespace

// Null before the first Build and after the current view is destroyed.
AdOverlayView* AdOverlayView::Current() {
    return sCurrent;
}

void AdOverlayView::OnDestroy() {
    // A later Build may already have put its own view here, and destroying the older one must not
    // clear that.
    if (sCurrent == this) {
        sCurrent = nullptr;
    }
}

// Ends the ad even while the countdown runs, unlike the close button; a reward not yet given is
// then not given.
void AdOverlayView::Skip() {
    sdk_->SkipAd();
}

// Both parts start inactive, and the view is not attached to the SDK here. The SDK is kept as a
// plain pointer, so it must outlive the use of the view.
AdOverlayView& AdOverlayView::Build(engine::Node& parent, engine::UiSystem& ui, MediationSdk& sdk) {
    Node& root = parent.AddChild("AdOverlay");
    root.AddBehaviour<engine::Canvas>(ui, kCanvasOrder);
    auto& view = root.AddBehaviour<AdOverlayView>();
    view.sdk_ = &sdk;
    sCurrent = &view;

    // Full-screen ad: a backdrop that swallows every tap, the creative, the countdown, close.
    auto& full = Rect(root, "Fullscreen");
    Fill(full.GetNode(), Color::Hex(0x101522));
    view.fullscreen_ = &full.GetNode();
    auto& card = Fixed(full.GetNode(), "Creative", {0.5f, 0.5f}, {920.f, 1300.f});
    // Only a starting colour: ShowFullscreen finds this image on the creative's node and tints it
    // for the network.
    Fill(card.GetNode(), Color::Hex(0x3f7fd0));
    view.creative_ = &card.GetNode().AddBehaviour<engine::Button>();
    view.creative_->SetSilent(true);
    // The capture refers to the behaviour itself, not to a local of Build, so it stays valid after
    // the return for as long as the view lives.
    view.creative_->OnClick.Add(&view, [&view] { view.sdk_->ClickAd(); });
    auto& headline = Fixed(card.GetNode(), "Headline", {0.5f, 0.62f}, {820.f, 420.f});
    view.headline_ = &Label(headline.GetNode(), "", 72.f, true, Color::Hex(0xffffff));
    auto& cta = Fixed(card.GetNode(), "Install", {0.5f, 0.25f}, {600.f, 150.f});
    // Not a raycast target, so a tap on INSTALL is left to the creative's button, which reports
    // the click.
    Fill(cta.GetNode(), Color::Hex(0xf2b632), false);
    auto& ctaText = Rect(cta.GetNode(), "Label");
    Label(ctaText.GetNode(), "INSTALL", 60.f, true, Color::Hex(0x3a2a10));
    auto& network = Fixed(card.GetNode(), "Network", {0.5f, 0.08f}, {820.f, 80.f});
    view.network_ = &Label(network.GetNode(), "", 40.f, false, Color::Hex(0xdde6f5));
    auto& tag = Fixed(full.GetNode(), "AdTag", {0.f, 1.f}, {150.f, 70.f}, {100.f, -70.f});
    Fill(tag.GetNode(), Color::Hex(0xf2b632), false);
    auto& tagText = Rect(tag.GetNode(), "Label");
    Label(tagText.GetNode(), "Ad", 44.f, true, Color::Hex(0x3a2a10));
    auto& countdown = Fixed(full.GetNode(), "Countdown", {0.5f, 1.f}, {640.f, 90.f}, {0.f, -70.f});
    view.countdown_ = &Label(countdown.GetNode(), "", 48.f, true, Color::Hex(0xffffff));
    auto& close = Fixed(full.GetNode(), "Close", {1.f, 1.f}, {130.f, 130.f}, {-90.f, -75.f});
    Fill(close.GetNode(), Color::Hex(0xffffff));
    auto& closeText = Rect(close.GetNode(), "Label");
    Label(closeText.GetNode(), "X", 64.f, true, Color::Hex(0x101522));
    view.close_ = &close.GetNode().AddBehaviour<engine::Button>();
    view.close_->OnClick.Add(&view, [&view] { view.sdk_->CloseAd(); });
    close.GetNode().SetActive(false);
    full.GetNode().SetActive(false);

    // Banner strip at the bottom centre.
    auto& banner = root.AddChild("Banner").AddBehaviour<engine::RectTransform>();
    // Anchored to both ends of the bottom edge, so a width delta of 0 keeps the parent's full
    // width and only the height is fixed.
    banner.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    banner.SetPivot({0.5f, 0.f});
    banner.SetSizeDelta({0.f, kBannerHeight});
    banner.SetAnchoredPosition({0.f, 0.f});
    Fill(banner.GetNode(), Color::Hex(0xf4f1e8));
    auto& bannerText = Rect(banner.GetNode(), "Label");
    bannerText.SetStretch(230.f, 10.f, 40.f, 10.f);
    view.bannerText_ = &Label(bannerText.GetNode(), "", 40.f, true, Color::Hex(0x2c3a52));
    auto& bannerTag = Fixed(banner.GetNode(), "AdTag", {0.f, 0.5f}, {110.f, 60.f}, {80.f, 0.f});
    Fill(bannerTag.GetNode(), Color::Hex(0xf2b632), false);
    auto& bannerTagText = Rect(bannerTag.GetNode(), "Label");
    Label(bannerTagText.GetNode(), "Ad", 36.f, true, Color::Hex(0x3a2a10));
    view.banner_ = &banner.GetNode();
    banner.GetNode().SetActive(false);
    return view;
}

void AdOverlayView::ShowFullscreen(const AdInfo& ad, double /*countdownSecs*/) {
    rewarded_ = ad.format == AdFormat::Rewarded;
    // The SDK's countdown is never negative, so -1 differs from whatever Update computes and
    // forces it to write the text for the new ad.
    shownSecs_ = -1;
    headline_->SetText(Headline(ad.networkName));
    network_->SetText(fmt::format("{} · {}", ad.networkName, ad.creativeId));
    if (auto* image = creative_->GetNode().GetBehaviour<engine::Image>()) {
        image->SetColor(Tint(ad.networkName));
    }
    // Update only ever turns the button on, so it has to be turned off again for each ad.
    close_->GetNode().SetActive(false);
    fullscreen_->SetActive(true);
    // Must follow SetActive(true), since Update returns at once while the ad is hidden. It fills
    // in the countdown now rather than leaving the previous ad's text up.
    Update();
}

void AdOverlayView::HideFullscreen() {
    fullscreen_->SetActive(false);
}

void AdOverlayView::ShowBanner(const AdInfo& ad) {
    bannerText_->SetText(fmt::format("{}: play free today!", ad.networkName));
    banner_->SetActive(true);
}

void AdOverlayView::HideBanner() {
    banner_->SetActive(false);
}

bool AdOverlayView::FullscreenShown() const {
    return fullscreen_->ActiveSelf();
}

bool AdOverlayView::BannerShown() const {
    return banner_->ActiveSelf();
}

void AdOverlayView::Update() {
    if (!fullscreen_->ActiveSelf()) {
        return;
    }
    // Rounded up, so 4.2 s left reads as 5 and 0 appears only when the time has really run out,
    // which is also when the SDK accepts a close.
    int secs = static_cast<int>(std::ceil(sdk_->CountdownLeft()));
    // Text is rebuilt only when the whole second changes, not on each frame.
    if (secs == shownSecs_) {
        return;
    }
    shownSecs_ = secs;
    if (secs > 0) {
        countdown_->SetText(rewarded_ ? fmt::format("Reward in {} s", secs)
                                      : fmt::format("You can close this ad in {} s", secs));
    } else {
        countdown_->SetText(rewarded_ ? "Reward earned!" : "");
        close_->GetNode().SetActive(true);
    }
}

}  // namespace sdk::ads
