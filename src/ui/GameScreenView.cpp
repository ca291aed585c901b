/*
 * Presents a running level: rings and crosses for finds and misses, marks that travel to the items
 * panel, hint markers, and the pause, hint and back keys. A find goes through FlyToPanel, which
 * reserves a slot, sends a mark there by flight or fade and lights the slot on landing. Update
 * polls the input and passes keys to handlers that check the game state and the open popups before
 * they act. InitItemsPanel restarts the level's counters, while ResetLevelUI clears leftover
 * flights, markers and hint locks.
 */
#include "src/ui/GameScreenView.h"

#include "src/ui/OptionsScreen.h"
#include "src/ui/UIManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/audio/SoundsController.h"
#include "src/data/AccessibilitySettings.h"
#include "src/data/GlobalGameData.h"
#include "src/game/HOGameHiddenItem.h"
#include "src/game/HintParticlesEmmiter.h"
#include "src/game/ShotParticleEmmiter.h"
#include "src/ui/BaseScreen.h"
#include "src/ui/BoosterHintBtn.h"
#include "src/ui/ItemsContainer.h"
#include "src/ui/StartPauseScreen.h"
#include "src/ui/TimerText.h"
#include "src/ui/UIManager.h"

namespace quorvane::ui {
namespace {

constexpr int kRingSortingOrder = 50;
constexpr float kMissMarkerSize = 110.f;
// With reduced motion: the found mark fades in on its slot for as long as a flight would take.
constexpr float kFadeMarkSize = 96.f;
constexpr float kFadeSeconds = 0.45f;

engine::TweenPtr Step(std::shared_ptr<engine::Tweener<engine::Vec2>> t, engine::Ease ease) {
    t->SetEase(ease);
    return t;
}

}  // namespace

void GameScreenView::SetLevelCaption(const std::string& text) {
    if (levelCaption) {
        levelCaption->SetText(text);
    }
}

void GameScreenView::InitItemsPanel(int slots) {
    // Both counters feed the level_progress test in FlyToPanel, so they must restart with each
    // level.
    missesThisLevel_ = 0;
    landedThisLevel_ = 0;
    if (items) {
        items->Init(slots);
    }
}

void GameScreenView::ResetLevelUI() {
    HideHintMarkers();
    // A flight of the level that ended must not light a slot of the next one.
    if (shotParticleEmmiter) {
        shotParticleEmmiter->Clear();
    }
    for (auto& ref : missMarkers_) {
        if (engine::Node* n = ref.Get()) {
            n->Destroy();
        }
    }
    missMarkers_.clear();
    if (hintBtn) {
        hintBtn->ResetLocks();
        hintBtn->HideImmediate();
    }
}

void GameScreenView::SetHintButtonEnabled(bool enabled) {
    if (hintBtn) {
        hintBtn->EnableBtn(enabled);
    }
}

void GameScreenView::HideHintButtonAnimated() {
    if (hintBtn) {
        hintBtn->HideAnim(nullptr);
    }
}

void GameScreenView::SetTopControlsInteractable(bool interactable) {
    if (topControls) {
        topControls->SetInteractable(interactable);
    }
}

engine::Node& GameScreenView::AddRing(HOGameHiddenItem& circle, float diameter,
                                      const engine::UiSprite& sprite, int order) {
    // A child of the circle's node, so the ring moves, scales and goes with the picture.
    engine::Node& ring = circle.GetNode().AddChild("SuccessRing");
    auto& renderer = ring.AddBehaviour<engine::SpriteRenderer>(sprite.texture);
    // Makes the sprite diameter units wide: a 256-pixel texture at diameter 128 gives 2 pixels per
    // unit. Without a texture the ratio is 1. The diameter must not be zero.
    float texWidth = sprite.texture ? static_cast<float>(sprite.texture->Width()) : diameter;
    renderer.SetPixelsPerUnit(texWidth / diameter);
    renderer.SetSortingOrder(order);
    engine::Vec3 at = circle.CirclePlaceWorldPos();
    ring.SetWorldPosition({at.x, at.y, circle.GetNode().WorldPosition().z});
    return ring;
}

void GameScreenView::ShowSuccessMarkers(HOGameHiddenItem& tapped, HOGameHiddenItem* topCircle,
                                        HOGameHiddenItem* bottomCircle) {
    // The larger side plus a quarter, kept within 80 to 220: a 100 by 60 item gives 125, a 40 by
    // 40 one gives 50 and so 80. An item without a size gets 110. Both rings share the tapped
    // item's result, so the pair matches.
    float size = std::max(tapped.Width(), tapped.Height()) * 1.25f;
    ringDiameter_ = std::clamp(size > 0.f ? size : 110.f, 80.f, 220.f);
    for (HOGameHiddenItem* circle : {topCircle, bottomCircle}) {
        if (!circle) {
            continue;
        }
        engine::Node& ring = AddRing(*circle, ringDiameter_, ringSprite, kRingSortingOrder);
        // The ring grows from nothing to 1.2, dips to 0.8 and settles at 1, in 0.7 seconds
        // altogether.
        ring.SetLocalScale({0.f, 0.f});
        auto seq = GetRuntime().Tweens().CreateSequence();
        seq->SetLink(ring);
        seq->Append(
            Step(engine::UiTweens::Scale(ring, {1.2f, 1.2f}, 0.25f), engine::Ease::OutSine));
        seq->Append(Step(engine::UiTweens::Scale(ring, {0.8f, 0.8f}, 0.2f), engine::Ease::InSine));
        seq->Append(Step(engine::UiTweens::Scale(ring, {1.f, 1.f}, 0.25f), engine::Ease::OutSine));
    }
}

void GameScreenView::ShowMissMarkers(bool /*withPenalty*/, engine::ScreenPoint top,
                                     engine::ScreenPoint bottom) {
    // The marker looks the same either way; the timer shows the penalty.
    ++missesThisLevel_;
    ShowMissIcon(top);
    ShowMissIcon(bottom);
}

void GameScreenView::ShowMissIcon(engine::ScreenPoint at) {
    if (!overlay || !screen) {
        return;
    }
    engine::Vec2 p = engine::Canvas::ScreenToCanvas(at, *screen);
    engine::Node& marker = overlay->AddChild("MissMarker");
    auto& rt = marker.AddBehaviour<engine::RectTransform>();
    // Anchored to the bottom-left corner with a centred pivot, so the canvas point p becomes the
    // middle of the cross.
    rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({kMissMarkerSize, kMissMarkerSize});
    rt.SetAnchoredPosition(p);
    auto& image = marker.AddBehaviour<engine::Image>();
    if (missSprite) {
        image.SetSprite(missSprite);
    } else {
        image.SetColor(engine::Color::Hex(0xe0524a));
    }
    image.SetRaycastTarget(false);
    // Crosses destroy themselves, so empty references are dropped here; otherwise the list would
    // grow with each miss of the level.
    std::erase_if(missMarkers_, [](const engine::NodeRef& r) { return !r; });
    missMarkers_.emplace_back(marker);

    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(marker);
    float angle = 0.f;
    // Reduced motion: the cross stays still for as long as it would have shaken.
    const bool calm = AccessibilitySettings::ReducedMotion();
    if (calm) {
        seq->AppendInterval(0.35f);
    }
    for (float turn : {20.f, -40.f, 30.f, -20.f, 15.f, -10.f, 5.f}) {
        if (calm) {
            break;
        }
        // The turns add up: the angle runs 20, -20, 10, -10, 5, -5, 0, so the cross ends upright.
        // Seven steps of 0.05 seconds make the 0.35 used for reduced motion.
        angle += turn;
        auto t = engine::UiTweens::Rotation(marker, angle, 0.05f);
        t->SetEase(engine::Ease::Linear);
        seq->Append(t);
    }
    auto fade = engine::UiTweens::Alpha(image, 0.f, 0.25f);
    fade->SetEase(engine::Ease::Linear);
    seq->Append(fade);
    // ResetLevelUI may have destroyed the marker first, so it is looked up again here.
    seq->OnComplete([ref = engine::NodeRef(marker)] {
        if (engine::Node* n = ref.Get()) {
            n->Destroy();
        }
    });
}

std::size_t GameScreenView::LiveMissMarkers() const {
    return static_cast<std::size_t>(
        std::count_if(missMarkers_.begin(), missMarkers_.end(),
                      [](const engine::NodeRef& r) { return r && !r->IsDestroyed(); }));
}

engine::Vec2 GameScreenView::CanvasPointOf(const HOGameHiddenItem& item) const {
    engine::Vec3 w = item.CirclePlaceWorldPos();
    engine::WorldPoint world{{w.x, w.y}};
    engine::Camera* cam = item.UsedCam();
    if (!cam) {
        // The view whose camera sees the point.
        for (engine::Camera* c : {cameraBottom, cameraTop}) {
            if (c && c->WorldToViewport(world).Inside()) {
                cam = c;
                break;
            }
        }
    }
    if (!cam || !screen) {
        // With no camera or screen to convert with, a flight starts from the middle of the canvas.
        return {engine::Canvas::kWidth * 0.5f, engine::Canvas::kHeight * 0.5f};
    }
    return engine::Canvas::ScreenToCanvas(cam->WorldToScreen(world), *screen);
}

// Shows a find on the items panel. The flight, the fade and the immediate case all use the same
// land step, which lights the reserved slot and then runs arrived, so the caller can wait on that
// callback.
void GameScreenView::FlyToPanel(HOGameHiddenItem& circlePlace, float startScale,
                                std::function<void()> arrived) {
    ItemPreviewImage* slot = items ? items->GetOffItem() : nullptr;
    if (slot) {
        // Reserved now, so a second find during this flight takes the next slot.
        slot->SetSelected();
    }
    auto land = [this, slot, arrived = std::move(arrived)] {
        if (slot) {
            slot->SetOnState();
            slot->ShotAnim();
        }
        // A level under way, with finds and misses on screen, for whoever records screens.
        bool inView = !GlobalGameData::Pause && overlay && overlay->ActiveInHierarchy();
        // The increment stands first in the condition, so a landing is counted even when the rest
        // fails. With one miss made, the first landing reports nothing and the second does; later
        // landings report again while the level is in view.
        if (++landedThisLevel_ >= 2 && missesThisLevel_ > 0 && inView) {
            UIManager::ScreenShown("level_progress");
        }
        if (arrived) {
            arrived();
        }
    };
    auto* slotRt = slot ? engine::RectTransform::Of(slot->GetNode()) : nullptr;
    // No free slot or nothing to fly with: land at once, so arrived still runs.
    if (!shotParticleEmmiter || !slotRt) {
        land();
        return;
    }
    engine::Vec2 to = slotRt->CanvasRect().Center();
    // FadeToPanel needs the overlay as parent; without one the mark flies even with reduced
    // motion.
    if (AccessibilitySettings::ReducedMotion() && overlay) {
        FadeToPanel(to, std::move(land));
        return;
    }
    shotParticleEmmiter->ShotParticle(startScale, CanvasPointOf(circlePlace), to, std::move(land));
}

// Uses overlay unchecked, so the caller must have tested it, as FlyToPanel does.
void GameScreenView::FadeToPanel(engine::Vec2 at, std::function<void()> land) {
    // In place of the flight: the mark fades in on its slot, nothing crosses the screen.
    engine::Node& mark = overlay->AddChild("Fade");
    auto& rt = mark.AddBehaviour<engine::RectTransform>();
    rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({kFadeMarkSize, kFadeMarkSize});
    rt.SetAnchoredPosition(at);
    auto& image = mark.AddBehaviour<engine::Image>();
    if (ringSprite) {
        image.SetSprite(ringSprite);
    } else {
        image.SetColor(engine::Color::Hex(0xffe27a));
    }
    image.SetRaycastTarget(false);
    image.SetAlpha(0.f);
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(mark);
    auto fade = engine::UiTweens::Alpha(image, 1.f, kFadeSeconds);
    fade->SetEase(engine::Ease::Linear);
    seq->Append(fade);
    seq->OnComplete([ref = engine::NodeRef(mark), land = std::move(land)] {
        if (engine::Node* n = ref.Get()) {
            n->Destroy();
        }
        land();
    });
}

void GameScreenView::ShowItemsFinishAnim(std::function<void()> done) {
    // Without a panel done is called at once, so a caller waiting for the animation still goes on.
    if (items) {
        items->ShowFinishAnim(std::move(done));
    } else if (done) {
        done();
    }
}

void GameScreenView::ShowHintMarkers(HOGameHiddenItem* bottomCircle, HOGameHiddenItem* topCircle) {
    if (!hintParticlesEmmiter) {
        return;
    }
    hintParticlesEmmiter->HideHint();
    // Each in its own view's picture, so it pans and zooms (and goes) with it.
    for (HOGameHiddenItem* circle : {bottomCircle, topCircle}) {
        if (circle) {
            hintParticlesEmmiter->ShowHint(circle->GetNode(), circle->CirclePlaceWorldPos());
        }
    }
}

void GameScreenView::HideHintMarkers() {
    if (hintParticlesEmmiter) {
        hintParticlesEmmiter->HideHint();
    }
}

void GameScreenView::AnimatePenalty(int seconds) {
    // A level without a penalty has nothing to show ("-0").
    if (timer && seconds > 0) {
        timer->AnimateDeltaDecrease("-" + std::to_string(seconds));
    }
}

void GameScreenView::PlaySound(PlaySoundTypes type) {
    audio::SoundsController::PlaySound(type);
}

void GameScreenView::Vibrate(int milliseconds) {
    if (vibrate) {
        vibrate(milliseconds);
    }
}

void GameScreenView::Update() {
    if (!input) {
        return;
    }
    // Back wins over the P key in the same frame, so one press can't undo the other.
    if (input->BackPressed()) {
        OnBackPressed();
    } else if (input->GetKeyDown(engine::Key::P)) {
        OnPauseKey();
    }
    if (input->GetKeyDown(engine::Key::H)) {
        OnHintKey();
    }
}

bool GameScreenView::InPlay() const {
    bool playing = GlobalGameData::CurrentGameState == GlobalGameData::GameStates::InGame &&
                   !GlobalGameData::Pause && BaseScreen::ActivePopups().empty();
    // Active top controls tell that the stage is on screen; without any set it counts as shown.
    bool stageShown = !topControls || topControls->GetNode().ActiveInHierarchy();
    return playing && stageShown;
}

void GameScreenView::OnPauseKey() {
    if (InPlay()) {
        if (hooks.onPause) {
            hooks.onPause();
        }
        return;
    }
    // Continues as OK on the pause screen does, and only from the pause screen.
    auto* options = dynamic_cast<OptionsScreen*>(UIManager::GetOptionsScreen());
    const auto& popups = BaseScreen::ActivePopups();
    // The pause screen must be on top, fully shown and opened as Pause, so the key does nothing
    // while it opens or closes, under another popup or on the ordinary options view.
    if (GlobalGameData::Pause && options && !popups.empty() && popups.back() == options &&
        options->IsOpen() && options->CurrentPhase() == BaseScreen::Phase::Shown &&
        options->CurrentViewType() == IOptionsScreen::ViewType::Pause) {
        PressOptionsOk();
    }
}

void GameScreenView::PressOptionsOk() {
    auto* options = dynamic_cast<OptionsScreen*>(UIManager::GetOptionsScreen());
    // Clicks the button instead of closing the screen, so the listeners bound to OK do the work.
    if (options && options->okBtn) {
        options->okBtn->Click();
    }
}

void GameScreenView::OnHintKey() {
    // The button itself: hidden, disabled or locked, it does nothing, as a tap would.
    if (InPlay() && hintBtn && hintBtn->btn && hintBtn->btn->GetNode().ActiveInHierarchy()) {
        hintBtn->btn->Click();
    }
}

// Tries the cases in a fixed order and stops at the first match: pause screen, time-up offer,
// options, start screen, running level. A press that matches none of them is ignored.
void GameScreenView::OnBackPressed() {
    if (pauseScreen && pauseScreen->IsShowing() &&
        pauseScreen->CurrentType() == StartPauseScreen::ScreenType::Pause) {
        pauseScreen->PressPlay();
        return;
    }
    auto* options = dynamic_cast<OptionsScreen*>(UIManager::GetOptionsScreen());
    const auto& popups = BaseScreen::ActivePopups();
    auto* addTime = UIManager::AddTimeScreenUI();
    if (addTime && !popups.empty() && popups.back() == addTime &&
        addTime->CurrentPhase() == BaseScreen::Phase::Shown) {
        // Back on the time-up offer declines it, as its Restart does.
        if (addTime->RestartBtn && addTime->RestartBtn->IsInteractable()) {
            addTime->RestartBtn->Click();
        }
        // The press is used up even when Restart can't be pressed, so it doesn't fall through to
        // the cases below.
        return;
    }
    if (options && !popups.empty() && popups.back() == options && options->IsOpen() &&
        options->CurrentPhase() == BaseScreen::Phase::Shown) {
        // Back on the options (or pause) screen is its OK.
        PressOptionsOk();
        return;
    }
    // An open popup blocks this case, so Back doesn't stack the quit question on it. Leaving
    // happens only on QuitBtn; another answer changes nothing here.
    if (pauseScreen && pauseScreen->IsShowing() &&
        pauseScreen->CurrentType() == StartPauseScreen::ScreenType::Start && popups.empty() &&
        pauseScreen->startContinueBtn && pauseScreen->startContinueBtn->IsInteractable()) {
        UIManager::QuitGameScreenShow(
            [this](QuitBtnTypes button) {
                if (button == QuitBtnTypes::QuitBtn && hooks.onLeaveGame) {
                    hooks.onLeaveGame();
                }
            },
            true);
        return;
    }
    if (InPlay() && hooks.onPause) {
        hooks.onPause();
    }
}

}  // namespace quorvane::ui
