/*
 * Rings the differences a player missed in both pictures and lets the player flicker the pictures
 * to see them. Show copies the review, adds the rings and opens the screen; Update then flips the
 * pictures while flickering is on, and the go-on button closes the screen and calls done_. The
 * pictures belong to the scene, not to this screen, so Restore and OnDisable put back what was
 * changed there. Items are held through references that may come back null, so they are checked at
 * each use.
 */
#include "src/ui/MissedReviewScreen.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/HOGameHiddenItem.h"
#include "src/ui/EnglishTexts.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiKit.h"

namespace quorvane::ui {
namespace {

// Above the pictures and the success rings.
constexpr int kRingSortingOrder = 55;
constexpr float kBarHeight = 284.f;

}  // namespace

MissedReviewScreen& MissedReviewScreen::Create(const UiKit& kit, engine::Node& canvas) {
    auto& rt = kit.Stretch(canvas, "MissedReviewScreen");
    engine::Node& node = rt.GetNode();
    auto& screen = node.AddBehaviour<MissedReviewScreen>();
    // A bar over the item panel; the views above stay in sight.
    auto& bar = kit.Fixed(node, "Bar", {0.5f, 0.f}, {1080.f, kBarHeight});
    kit.Picture(bar.GetNode(), "panel", engine::Color::Hex(0xfbf6ec));
    screen.windowRt = &bar;
    auto& titleRt = kit.Fixed(bar.GetNode(), "Title", {0.5f, 1.f}, {1000.f, 90.f}, {0.f, -20.f});
    screen.titleText = &kit.Label(titleRt.GetNode(), "", 48.f, true);
    screen.flickerBtn = &kit.PillButton(bar.GetNode(), "FlickerButton", "blue",
                                        EnglishTexts::Get("key_review_flicker_btn"), {0.f, 0.f},
                                        {440.f, 136.f}, {60.f, 30.f});
    screen.goOnBtn = &kit.PillButton(bar.GetNode(), "GoOnButton", "green", "", {1.f, 0.f},
                                     {440.f, 136.f}, {-60.f, 30.f});
    screen.goOnText = UiKit::ButtonLabel(*screen.goOnBtn);
    screen.ringSprite = kit.Sprite("missed_ring");
    screen.Wire();
    node.SetActive(false);
    return screen;
}

void MissedReviewScreen::Wire() {
    if (flickerBtn) {
        flickerBtn->OnClick.Add(this, [this] { PressFlicker(); });
    }
    if (goOnBtn) {
        goOnBtn->OnClick.Add(this, [this] { PressGoOn(); });
    }
}

void MissedReviewScreen::Show(const MissedReview& review, std::function<void()> done) {
    setScreenType();
    // Before review_ is replaced, since Restore works on the differences held there.
    Restore();
    review_ = review;
    done_ = std::move(done);
    closing_ = false;
    if (titleText) {
        titleText->SetText(
            EnglishTexts::Format("key_review_title", static_cast<int>(review_.missed.size())));
    }
    if (goOnText) {
        goOnText->SetText(EnglishTexts::Get(review_.reason == MissedReviewReason::TimeUp
                                                ? "key_review_restart_btn"
                                                : "key_review_continue_btn"));
    }
    for (const auto& d : review_.missed) {
        HOGameHiddenItem* item = d.bottomItem.Get();
        // The longer side plus a quarter, kept within 80 to 220: an item of 100 by 60 gets 125,
        // one of 40 gets 50 and so 80, one of 200 gets 250 and so 220. A missing item falls back
        // to 110.
        float size = item ? std::max(item->Width(), item->Height()) * 1.25f : 110.f;
        float diameter = std::clamp(size, 80.f, 220.f);
        for (const auto& circle : {d.topCircle, d.bottomCircle}) {
            if (HOGameHiddenItem* c = circle.Get()) {
                AddRing(*c, diameter);
            }
        }
    }
    if (goOnBtn) {
        goOnBtn->SetInteractable(true);
    }
    showScreen([] { UIManager::ScreenShown("review"); }, true);
}

void MissedReviewScreen::AddRing(HOGameHiddenItem& circle, float diameter) {
    engine::Node& ring = circle.GetNode().AddChild("MissedRing");
    auto& renderer = ring.AddBehaviour<engine::SpriteRenderer>(ringSprite.texture);
    float texWidth =
        ringSprite.texture ? static_cast<float>(ringSprite.texture->Width()) : diameter;
    // A texture 256 pixels wide at a diameter of 128 gives 2 pixels per unit and so a ring 128
    // units across, before any scale of its parents. Without a texture the ratio is 1.
    renderer.SetPixelsPerUnit(texWidth / diameter);
    renderer.SetSortingOrder(kRingSortingOrder);
    if (!ringSprite.texture) {
        renderer.SetColor(engine::Color::Hex(0xf2a23a));
    }
    engine::Vec3 at = circle.CirclePlaceWorldPos();
    ring.SetWorldPosition({at.x, at.y, circle.GetNode().WorldPosition().z});
    // Kept as a reference: the ring hangs under the circle's node and can be destroyed with it.
    rings_.emplace_back(ring);
}

std::size_t MissedReviewScreen::RingCount() const {
    return static_cast<std::size_t>(
        std::count_if(rings_.begin(), rings_.end(),
                      [](const engine::NodeRef& r) { return r && !r->IsDestroyed(); }));
}

void MissedReviewScreen::ShowPicture(bool changed) {
    showingChanged_ = changed;
    for (const auto& d : review_.missed) {
        // Both views get the same state, so the flicker alternates between two pictures with the
        // differences and two without.
        for (const auto& item : {d.topItem, d.bottomItem}) {
            if (HOGameHiddenItem* i = item.Get()) {
                i->SetSpriteVisible(changed);
            }
        }
    }
}

void MissedReviewScreen::PressFlicker() {
    if (closing_ || !IsOpen()) {
        return;
    }
    flickering_ = !flickering_;
    flickerClock_ = 0.f;
    if (flickering_) {
        // Starts with the differences hidden: the top view already lacks them, so the bottom one
        // changes as soon as the button is pressed.
        ShowPicture(false);
    } else {
        Restore();
    }
}

void MissedReviewScreen::Update() {
    if (!flickering_) {
        return;
    }
    flickerClock_ += GetRuntime().GetTime().UnscaledDeltaTime();
    if (flickerClock_ >= kFlickerSeconds) {
        // The overshoot is dropped, so a long frame flips the picture once and not several times
        // to catch up.
        flickerClock_ = 0.f;
        ShowPicture(!showingChanged_);
    }
}

void MissedReviewScreen::Restore() {
    flickering_ = false;
    // As in play: the differences drawn in the bottom view only.
    for (const auto& d : review_.missed) {
        if (HOGameHiddenItem* top = d.topItem.Get()) {
            top->SetSpriteVisible(false);
        }
        if (HOGameHiddenItem* bottom = d.bottomItem.Get()) {
            bottom->SetSpriteVisible(true);
        }
    }
    showingChanged_ = false;
}

void MissedReviewScreen::PressGoOn() {
    // A second press while closing would go on twice.
    if (closing_ || !IsOpen()) {
        return;
    }
    closing_ = true;
    if (goOnBtn) {
        goOnBtn->SetInteractable(false);
    }
    // Stops the flicker before the screen starts to hide, so Update cannot flip the pictures while
    // it closes.
    Restore();
    hideScreen([this] {
        if (auto cb = std::exchange(done_, nullptr)) {
            cb();
        }
    });
}

void MissedReviewScreen::OnDisable() {
    // However the screen goes away, the pictures are left as play had them.
    Restore();
    // The rings are children of the circles' nodes, so they would not go away with this screen.
    for (auto& ref : rings_) {
        if (engine::Node* n = ref.Get()) {
            n->Destroy();
        }
    }
    rings_.clear();
    // Emptied after Restore, which needs the list to find the pictures.
    review_ = {};
    BaseScreen::OnDisable();
}

}  // namespace quorvane::ui
