/*
 * Runs two lessons as coroutines, one for the first level and one for the hint button. Level
 * events, button clicks and spotlight callbacks only set signal_, found_ and opened_; the
 * coroutines wait on these between steps. Both lessons use the same flags, pause and input switch,
 * so a hint request made during the first lesson is parked in pendingHint_ and begun by
 * Level1Ended. EndTutor can cut a lesson off at one of its waits and itself undoes the dimming,
 * the locks, the pause and the moved button.
 */
#include "src/game/tutorial/TutorialGameUI.h"

#include <memory>

#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiTweens.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/game/HOGameHiddenItem.h"
#include "src/localization/LocalizationManager.h"

namespace quorvane {
namespace {

// Spotlight radii: a lesson starts wide at 20, closes to 2.6 on an item or 4 on the button, and
// opens to 30 when done.
constexpr float kStartRadius = 20.f;
constexpr float kItemRadius = 2.6f;
constexpr float kButtonRadius = 4.f;
constexpr float kOpenRadius = 30.f;
constexpr float kDimmedGroups = 0.3f;
constexpr float kGroupFadeSeconds = 0.5f;

// The two circle anchors (top view, bottom view) of a difference, in world space.
std::array<std::optional<engine::Vec3>, 2> Anchors(const ILevelController_Tutorial& level,
                                                   const HOGameHiddenItem* item) {
    std::array<std::optional<engine::Vec3>, 2> out;
    if (!item) {
        return out;
    }
    auto circles = level.TutorialCirclePlaces(*item);
    for (std::size_t i = 0; i < 2; ++i) {
        // A view without a circle place keeps an empty entry. Callers skip it, so a lesson can go
        // on with hands in one view or in none.
        if (circles[i]) {
            out[i] = circles[i]->CirclePlaceWorldPos();
        }
    }
    return out;
}

// Waits until *flag holds. The closure is made here, outside the coroutine's own
// expressions (GCC 12 mishandles capturing temporaries inside a co_await).
engine::WaitAwaiter WaitFlag(const bool* flag) {
    // The closure keeps the address and reads it anew on each check, so the flag must outlive the
    // wait; callers pass members of the lesson's object.
    return engine::WaitUntil([flag] { return *flag; });
}

engine::WaitAwaiter WaitCount(const int* count, int atLeast) {
    return engine::WaitUntil([count, atLeast] { return *count >= atLeast; });
}

// A spotlight position (−1..1 across the picture) of a world point.
engine::Vec2 PicturePosition(const engine::Node& spotlight, engine::Vec3 world, engine::Vec2 size) {
    // The spotlight's local origin is the picture's corner, so it is shifted to the middle: x 300
    // in a picture 400 wide gives 2 × 300 ÷ 400 − 1 = 0.5. A size of zero gives 0, the centre.
    engine::Vec2 local = spotlight.InverseTransformPoint(world.XY());
    return {size.x > 0.f ? 2.f * local.x / size.x - 1.f : 0.f,
            size.y > 0.f ? 2.f * local.y / size.y - 1.f : 0.f};
}

}  // namespace

void TutorialGameUI::Awake() {
    for (engine::Behaviour* b :
         std::initializer_list<engine::Behaviour*>{focusControl, arrow, infoText}) {
        if (b) {
            b->GetNode().SetActive(false);
        }
    }
    if (FaderImg) {
        FaderImg->GetNode().SetActive(false);
    }
    if (continueBtn) {
        continueBtn->SetActive(false);
    }
}

void TutorialGameUI::OnDestroy() {
    StopListening();
}

// --- pieces

TutorFocusControlSprite2D& TutorialGameUI::MakeFocus(engine::Node& viewRoot, engine::Vec2 size,
                                                     bool top) {
    if (focusPrefab) {
        return focusPrefab(viewRoot, size, top);
    }
    auto& focus = viewRoot.AddChild("Focus").AddBehaviour<TutorFocusControlSprite2D>();
    focus.Build({}, size);
    return focus;
}

TutorHandClick& TutorialGameUI::MakeTapHand() {
    // Hands go under the game container when there is one, otherwise under this node.
    engine::Node& parent = gameContainer ? *gameContainer : GetNode();
    if (handprefab) {
        return handprefab(parent);
    }
    auto& hand = parent.AddChild("TutorHandClick").AddBehaviour<TutorHandClick>();
    hand.Build({}, {}, 120.f);
    return hand;
}

TutorHandSwipe& TutorialGameUI::MakeGestureHand() {
    engine::Node& parent = gameContainer ? *gameContainer : GetNode();
    if (handswipeprefab) {
        return handswipeprefab(parent);
    }
    auto& hand = parent.AddChild("TutorHandSwipe").AddBehaviour<TutorHandSwipe>();
    hand.Build({}, {}, 120.f);
    return hand;
}

template <typename T>
static int CountLive(const std::vector<engine::Ref<T>>& refs) {
    int n = 0;
    for (const auto& r : refs) {
        // A hand that was hidden but not yet destroyed stays in the list without being counted.
        if (r && !r->IsDestroyed() && r->GetNode().ActiveInHierarchy()) {
            ++n;
        }
    }
    return n;
}

int TutorialGameUI::LivePictureSpotlights() const {
    int n = 0;
    for (const auto* ref : {&topFrameFocus, &bottomFrameFocus}) {
        if (*ref && !(*ref)->GetNode().IsDestroyed()) {
            ++n;
        }
    }
    return n;
}

int TutorialGameUI::LiveTapHands() const {
    return CountLive(tapHands_);
}

int TutorialGameUI::LiveGestureHands() const {
    return CountLive(gestureHands_);
}

void TutorialGameUI::DestroyPictureSpotlights() {
    for (auto* ref : {&topFrameFocus, &bottomFrameFocus}) {
        if (auto* focus = ref->Get()) {
            focus->GetNode().Destroy();
        }
        // The reference is emptied too, so later loops over the two spotlights pass it by.
        ref->Reset();
    }
}

void TutorialGameUI::DestroyTapHands() {
    for (auto& ref : tapHands_) {
        if (auto* hand = ref.Get()) {
            hand->GetNode().Destroy();
        }
    }
    tapHands_.clear();
}

void TutorialGameUI::DestroyGestureHands() {
    for (auto& ref : gestureHands_) {
        if (auto* hand = ref.Get()) {
            hand->GetNode().Destroy();
        }
    }
    gestureHands_.clear();
}

void TutorialGameUI::Unload() {
    if (unloadUnusedAssets) {
        unloadUnusedAssets();
    }
}

void TutorialGameUI::FadeTopGroups(float alpha) {
    // A tap can come within the 0.5 s of dimming. The old fades must go first, or one would pull
    // the alpha to 0.3 while the other pulls it to 1.
    for (auto& t : groupFades_) {
        t->Kill(false);
    }
    groupFades_.clear();
    for (engine::CanvasGroup* group : {top0, top1}) {
        if (group) {
            auto fade = engine::UiTweens::Alpha(*group, alpha, kGroupFadeSeconds);
            fade->SetEase(engine::Ease::Linear);
            groupFades_.push_back(fade);
        }
    }
}

void TutorialGameUI::StopListening() {
    // The handlers capture this object, so they must be gone before it is destroyed. Removal goes
    // by owner, so it does not matter which lesson step had added them.
    if (mLevelController) {
        mLevelController->RemoveOnTutorSomeItemFindedEvent(this);
        mLevelController->RemoveOnTutorStartZoomEvent(this);
        mLevelController->RemoveOnTutorGameScreenTapEvent(this);
    }
    if (HintButton()) {
        HintButton()->OnClick().Remove(this);
    }
    waitsForHintPress_ = false;
}

// --- first-level lesson

void TutorialGameUI::StartLevel1Tutor() {
    // The default of -1 makes a key that was never saved count as not shown; only a stored 1
    // blocks the lesson.
    if (DataContext::Current().GetInt(kLevel1ShowedKey, -1) == 1 || !mLevelController ||
        level1Running_) {
        return;
    }
    level1Running_ = true;
    StartTask(Level1Lesson());
}

void TutorialGameUI::Level1Ended() {
    // The flag drops before the parked hint begins, and the exchange empties the slot so that the
    // same request cannot start twice.
    level1Running_ = false;
    if (auto hint = std::exchange(pendingHint_, std::nullopt)) {
        BeginHintLesson(*hint);
    }
}

engine::Task TutorialGameUI::Level1Lesson() {
    // StartLevel1Tutor has checked the pointer. The reference is held across all the waits, so the
    // controller must live until the lesson ends or EndTutor stops it.
    ILevelController_Tutorial& level = *mLevelController;
    const auto& row = GlobalGameData::LevelDifficulty();
    const std::string item0 = row ? row->GetTutorItem0() : std::string();
    const std::string item1 = row ? row->GetTutorItem1() : std::string();

    // 1. The countdown holds for the whole lesson.
    GlobalGameData::Pause = true;
    SetCanInput(false);
    if (HintButton()) {
        HintButton()->HideImmediate();
    }

    // 2-3. A spotlight in each view, closing on the first item.
    const engine::Vec2 size = level.GetSceneSize();
    HOGameHiddenItem* first = level.GetItemFromTop(item0);
    auto anchors = Anchors(level, first);
    engine::Node* views[2] = {level.GetTopViewTransform(), level.GetBottomViewTransform()};
    for (std::size_t v = 0; v < 2; ++v) {
        engine::Node* background = views[v];
        // The spotlight becomes a sibling of the background where that has a parent, otherwise its
        // child.
        engine::Node* root = background && background->Parent() ? background->Parent() : background;
        if (!root) {
            continue;
        }
        auto& focus = MakeFocus(*root, size, v == 0);
        focus.GetNode().SetName(v == 0 ? "TopFocus" : "BottomFocus");
        focus.GetNode().SetSiblingIndex(0);
        (v == 0 ? topFrameFocus : bottomFrameFocus) = engine::Ref<TutorFocusControlSprite2D>(focus);
        focus.GetNode().SetActive(true);
        focus.SetAspect(size.x > 0.f ? size.y / size.x : 1.f);
        focus.SetRadius(kStartRadius);
        // This needs the spotlight already in its place in the tree, since the anchor is converted
        // into its local space. Without an anchor the target is (0, 0), the middle of the picture.
        engine::Vec2 target =
            anchors[v] ? PicturePosition(focus.GetNode(), *anchors[v], size) : engine::Vec2{};
        focus.Move(target, kItemRadius, nullptr);
    }

    // 4. The top interface dims.
    FadeTopGroups(kDimmedGroups);

    // 5. Tapping hands on the item in both views.
    IZoomInfo* zoomInfo = level.GetZoomInfoController();
    for (const auto& at : anchors) {
        if (at) {
            auto& hand = MakeTapHand();
            tapHands_.emplace_back(hand);
            hand.ShowAnim(*at, zoomInfo);
        }
    }
    SetCanInput(true);

    // 6. Only this item can be found, and the view cannot move.
    level.TutorLockAllExceptItem(first ? first->itemName : item0);
    level.TutorialLockZoom(true);

    // 7. Wait for the tap (or find) on it.
    StartTask(TellShownAfter(TutorFocusBase::kMoveSeconds + 0.05f, "tutorial_level1"));
    // Cleared before the handlers are added; clearing afterwards could wipe out an event and leave
    // the lesson waiting.
    signal_ = found_ = false;
    level.AddOnTutorStartZoomEvent(this, [] {});
    level.AddOnTutorGameScreenTapEvent(this, [this] { signal_ = true; });
    // A find raises both flags, so it also ends the first wait if no tap was reported. A tap alone
    // opens the spotlights, and the lesson then goes on waiting for the find.
    level.AddOnTutorSomeItemFindedEvent(this, [this] { signal_ = found_ = true; });
    co_await WaitFlag(&signal_);

    // 8. The spotlights open and the interface comes back.
    level.RemoveOnTutorStartZoomEvent(this);
    level.RemoveOnTutorGameScreenTapEvent(this);
    // The counter starts at zero before the callbacks are handed out. With two spotlights step 10
    // waits for 2; with none it waits for 0 and passes at once.
    opened_ = 0;
    int opening = 0;
    for (auto* ref : {&topFrameFocus, &bottomFrameFocus}) {
        if (auto* focus = ref->Get()) {
            ++opening;
            focus->ChangeRadius(kOpenRadius, [this] { ++opened_; });
        }
    }
    FadeTopGroups(1.f);

    // 9. After the find: hands away, taps and zoom free again, input held.
    co_await WaitFlag(&found_);
    level.RemoveOnTutorSomeItemFindedEvent(this);
    for (auto& ref : tapHands_) {
        if (auto* hand = ref.Get()) {
            hand->Hide();
        }
    }
    // The locks come off, but input goes off with them, so the player cannot act while the
    // spotlights open and the view zooms out.
    level.TutorUnlockAll();
    level.TutorialLockZoom(false);
    SetCanInput(false);

    // 10. Once open, the spotlights and hands go.
    co_await WaitCount(&opened_, opening);
    DestroyPictureSpotlights();
    DestroyTapHands();
    Unload();

    // A lesson whose find was the level's last gives nothing back to the finished level.
    auto levelEnded = [&level] { return level.TutorialLevelEnded(); };
    if (!levelEnded()) {
        // 11. Back to the whole picture, and a breath.
        engine::Completion<> zoomedOut;
        // The completion turns the callback into something to await; it lives in the coroutine's
        // frame until the zoom has ended.
        level.TutorialZoomOut(zoomedOut.Callback());
        co_await zoomedOut.Wait();
        co_await engine::WaitSeconds(1.f);
    }
    if (!levelEnded()) {
        // 12. The zoom gesture on the second item; any zoom centres on it.
        HOGameHiddenItem* second = level.GetItemFromTop(item1);
        for (const auto& at : Anchors(level, second)) {
            if (at) {
                auto& hand = MakeGestureHand();
                gestureHands_.emplace_back(hand);
                hand.ShowAnim(*at, zoomInfo);
            }
        }
        if (second) {
            level.TutorialSetHardZoomPosOnItem(*second);
        }
        SetCanInput(true);
        // Either a zoom or a find ends this wait, so afterwards the item may or may not still be
        // hidden.
        signal_ = false;
        level.AddOnTutorStartZoomEvent(this, [this] { signal_ = true; });
        level.AddOnTutorSomeItemFindedEvent(this, [this] { signal_ = true; });
        co_await WaitFlag(&signal_);

        // 13. Tapping hands on it if it is still to find, then the hint button back.
        level.RemoveOnTutorStartZoomEvent(this);
        level.RemoveOnTutorSomeItemFindedEvent(this);
        SetCanInput(false);
        DestroyGestureHands();
        Unload();
        // Looked up again instead of reusing the earlier pointer, as the item may have been found
        // meanwhile. The name is compared as well, so a different item gets no hands.
        HOGameHiddenItem* still = level.GetItemFromTop(item1);
        if (!levelEnded() && still && still->itemName == item1) {
            for (const auto& at : Anchors(level, still)) {
                if (at) {
                    auto& hand = MakeTapHand();
                    tapHands_.emplace_back(hand);
                    hand.ShowAnim(*at, zoomInfo);
                }
            }
            SetCanInput(true);
            found_ = false;
            level.AddOnTutorSomeItemFindedEvent(this, [this] { found_ = true; });
            co_await WaitFlag(&found_);
            level.RemoveOnTutorSomeItemFindedEvent(this);
            DestroyTapHands();
            SetCanInput(false);
            Unload();
        }
        level.TutorialResetHardZoomPos();
        if (!levelEnded() && HintButton()) {
            HintButton()->ShowAnim(nullptr);
        }
    }

    // 14. Play goes on.
    co_await engine::NextFrame();
    // Reached on both paths, including the one where the level ended early and the zoom gesture
    // was skipped.
    level.TutorialResetHardZoomPos();
    // A finished level keeps its input off, whereas the pause is lifted either way.
    if (!levelEnded()) {
        SetCanInput(true);
    }
    GlobalGameData::Pause = false;
    // Stored only at the very end, so a lesson cut short is given again next time.
    DataContext::Current().SetInt(kLevel1ShowedKey, 1);
    DataContext::Current().Save();
    // Must stay last: it may begin the hint lesson, which sets the pause and blocks input again,
    // and the lines above would undo that.
    Level1Ended();
}

// The name is taken by value because the coroutine outlives the caller's string.
engine::Task TutorialGameUI::TellShownAfter(float seconds, std::string name) {
    // If the button is pressed before the delay is over, signal_ is already set and
    // waitsForHintPress_ stays false, though onLessonShown is still called.
    co_await engine::WaitRealSeconds(seconds);
    // The arrow and the text have popped in: the lesson now stands waiting.
    waitsForHintPress_ = hintRunning_ && !signal_;
    if (onLessonShown) {
        onLessonShown(name);
    }
}

// --- hint lesson

void TutorialGameUI::StartTutorHint(const std::string& hintItemName) {
    if (DataContext::Current().GetInt(kHintShowedKey, -1) == 1 || !mLevelController ||
        hintRunning_) {
        return;
    }
    if (level1Running_) {
        // Two lessons at once would fight over the pause and the input.
        pendingHint_ = hintItemName;
        // Only one request is kept; a later one replaces the name parked before it.
        return;
    }
    BeginHintLesson(hintItemName);
}

void TutorialGameUI::BeginHintLesson(const std::string& hintItemName) {
    // Checked again because a parked request gets here without passing the test in StartTutorHint
    // at that moment.
    if (DataContext::Current().GetInt(kHintShowedKey, -1) == 1) {
        return;
    }
    // Stored before the lesson starts, unlike the first lesson, so a hint lesson that is cut short
    // is not repeated.
    DataContext::Current().SetInt(kHintShowedKey, 1);
    DataContext::Current().Save();
    hintRunning_ = true;
    StartTask(HintLesson(hintItemName));
}

void TutorialGameUI::LiftHintButton() {
    // A filled hintHome_ also marks the button as lifted. Lifting it twice would record this
    // overlay as its home and lose the real one.
    if (!HintButton() || hintHome_) {
        return;
    }
    engine::Node& button = HintButton()->ButtonNode();
    auto* rt = engine::RectTransform::Of(button);
    if (!rt || !button.Parent()) {
        return;
    }
    // Measured before the move, since the button's anchors refer to its parent and the same values
    // would mean another place under a new one.
    engine::Rect canvasRect = rt->CanvasRect();
    hintHome_ = HintButtonHome{
        engine::NodeRef(button.Parent()), button.SiblingIndex(), rt->AnchorMin(), rt->AnchorMax(),
        rt->AnchoredPosition(),           rt->SizeDelta()};
    button.SetParent(&GetNode());
    rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt->SetSizeDelta({canvasRect.width, canvasRect.height});
    // The anchored position is that of the pivot, not of the corner: a left edge at 100, a width
    // of 80 and a pivot of 0.5 give x = 140.
    engine::Vec2 pivot = rt->Pivot();
    rt->SetAnchoredPosition(
        {canvasRect.x + pivot.x * canvasRect.width, canvasRect.y + pivot.y * canvasRect.height});
}

void TutorialGameUI::PutBackHintButton() {
    // Taking the record out makes a second call return early, so both the lesson's end and
    // EndTutor can call this.
    auto home = std::exchange(hintHome_, std::nullopt);
    if (!home || !HintButton()) {
        return;
    }
    engine::Node* parent = home->parent.Get();
    engine::Node& button = HintButton()->ButtonNode();
    auto* rt = engine::RectTransform::Of(button);
    if (!parent || !rt) {
        return;
    }
    // The parent comes first, because the sibling index and the anchors are relative to it; size
    // and position in turn depend on the anchors.
    button.SetParent(parent);
    button.SetSiblingIndex(home->sibling);
    rt->SetAnchors(home->anchorMin, home->anchorMax);
    rt->SetSizeDelta(home->sizeDelta);
    rt->SetAnchoredPosition(home->anchoredPosition);
}

void TutorialGameUI::HideHintLessonPieces() {
    for (engine::Behaviour* b :
         std::initializer_list<engine::Behaviour*>{focusControl, arrow, infoText}) {
        if (b) {
            b->GetNode().SetActive(false);
        }
    }
}

engine::Task TutorialGameUI::HintLesson(std::string hintItemName) {
    ILevelController_Tutorial& level = *mLevelController;

    // 1. The button above the dimming, one free hint pointing at the item.
    LiftHintButton();
    level.TutorialSetTutorHintItemName(hintItemName);
    GlobalGameData::IncreaseBoosterHint();
    GlobalGameData::Pause = true;
    SetCanInput(false);

    // 2. The spotlight closes on the button.
    engine::Vec2 buttonPos{};
    engine::Vec2 area = focusControl ? focusControl->AreaSize() : engine::Vec2{};
    if (HintButton()) {
        if (auto* rt = engine::RectTransform::Of(HintButton()->ButtonNode())) {
            // Read after the lift, in canvas units; the arrow and the text use the same point
            // later.
            buttonPos = rt->CanvasRect().Center();
        }
    }
    if (focusControl) {
        focusControl->GetNode().SetActive(true);
        focusControl->SetAspect(area.x > 0.f ? area.y / area.x : 1.f);
        focusControl->SetRadius(kStartRadius);
        // Converts canvas units to the −1..1 range: in an area 1000 wide a button centred at 750
        // gives 2 × (750 − 500) ÷ 1000 = 0.5.
        engine::Vec2 centred{area.x > 0.f ? 2.f * (buttonPos.x - area.x / 2.f) / area.x : 0.f,
                             area.y > 0.f ? 2.f * (buttonPos.y - area.y / 2.f) / area.y : 0.f};
        engine::Completion<> closed;
        focusControl->Move(centred, kButtonRadius, closed.Callback());
        // The arrow and the text wait until the circle has closed on the button.
        co_await closed.Wait();
    }

    // 3. Arrow and text; wait for the press.
    if (arrow) {
        arrow->ShowArrow(buttonPos, shiftAddons.ShiftAddonArrowForHint, {1.f, -1.f},
                         shiftAddons.RotationArrowForHint, nullptr);
    }
    if (infoText) {
        infoText->Show(localization::LocalizationManager::GetLoca("key_tutor_hint"), buttonPos,
                       shiftAddons.ShiftAddonInfoForHint, nullptr);
    }
    // Cleared before the click handler is added and before TellShownAfter starts, as both work
    // with this flag.
    signal_ = false;
    if (HintButton()) {
        // SetCanInput stays false for the whole lesson, so the press is taken from the button's
        // own click event.
        HintButton()->OnClick().Add(this, [this] { signal_ = true; });
    }
    StartTask(TellShownAfter(0.35f, "tutorial_hint"));
    co_await WaitFlag(&signal_);

    // 4. Pressed: the pieces go, the spotlight opens.
    StopListening();
    // A separate key from the one saved at the start: this one records that the button was really
    // pressed.
    DataContext::Current().SetInt(kHintActivatedKey, 1);
    DataContext::Current().Save();
    if (arrow) {
        // No callback is needed here: the arrow and the text leave while the spotlight opens, and
        // only the spotlight is awaited.
        arrow->HideArrow(nullptr);
    }
    if (infoText) {
        infoText->Hide(nullptr);
    }
    if (focusControl) {
        engine::Completion<> opened;
        focusControl->ChangeRadius(kOpenRadius, opened.Callback());
        co_await opened.Wait();
    }

    // 5. Back to play.
    HideHintLessonPieces();
    // Done only after the opening, as the button would otherwise drop back beneath the dimming
    // while that still shows.
    PutBackHintButton();
    GlobalGameData::Pause = false;
    if (!level.TutorialLevelEnded()) {
        SetCanInput(true);
    }
    hintRunning_ = false;
}

// --- ending

void TutorialGameUI::EndTutor() {
    // The tasks stop first, so that no lesson can resume and dim or lock something again during
    // the clean-up.
    StopAllTasks();
    StopListening();
    // Read before the flags are cleared, as the fades and the log line below depend on it.
    const bool wasRunning = level1Running_ || hintRunning_;
    level1Running_ = hintRunning_ = false;
    // Emptied directly and not through Level1Ended, so a parked hint is dropped instead of
    // started.
    pendingHint_.reset();
    // Only a lesson dims the groups; otherwise the stage interface's own fades own them.
    if (wasRunning) {
        // This call also kills a dimming still in progress. Setting the alpha to 1 right after
        // shows the groups at once, leaving the new fade nothing to change.
        FadeTopGroups(1.f);
        for (engine::CanvasGroup* group : {top0, top1}) {
            if (group) {
                group->SetAlpha(1.f);
            }
        }
    }
    DestroyPictureSpotlights();
    DestroyTapHands();
    DestroyGestureHands();
    HideHintLessonPieces();
    // Does nothing when the button was never lifted, so it can run whichever lesson was stopped.
    PutBackHintButton();
    if (mLevelController) {
        mLevelController->TutorialResetHardZoomPos();
        // A lesson cut short must not leave the next level locked to one item or unzoomable.
        mLevelController->TutorUnlockAll();
        mLevelController->TutorialLockZoom(false);
    }
    // Given back even when no lesson was running, as is the pause.
    SetCanInput(true);
    GlobalGameData::Pause = false;
    if (wasRunning) {
        engine::Log::Info("[TutorialGameUI::EndTutor] lesson stopped");
    }
    Unload();
}

}  // namespace quorvane
