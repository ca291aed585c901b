/*
 * Zooms and pans the game's cameras together from touches, mouse pinches, keys and direct
 * requests. Input changes a wanted size and position, ApplyLimits keeps the view on the picture,
 * and ApplyToCams writes the result to the cameras, with events raised before and after. A
 * zoom-out animates from what the cameras show to the full size and holds off other input until it
 * ends. SetCams must come before Init, which reads the resting size and centre that the later
 * calculations rest on.
 */
#include "src/game/CameraZoomController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TweenManager.h"
#include "src/data/GlobalGameData.h"
#include "src/game/HOGameSceneManager.h"

namespace {

// A touch on its last frame no longer counts, so the finger count drops as soon as a finger lifts.
bool Live(const engine::Touch& t) {
    return t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Cancelled;
}

// A range whose ends crossed (a size beyond the full view) collapses to its middle.
float ClampRange(float v, float lo, float hi) {
    // std::clamp has undefined behaviour when its ends are crossed; ends of 3 and 1 give 2 here.
    if (lo > hi) {
        return (lo + hi) * 0.5f;
    }
    return std::clamp(v, lo, hi);
}

// Turns the NaN or infinity of a division by zero into 0.
float NumberOrZero(float v) {
    return std::isfinite(v) ? v : 0.f;
}

}  // namespace

HOGameCamZoomController::HOGameCamZoomController(const engine::Input& input)
    : input_(input), maxZoomSource_([] { return GlobalGameData::MaxZoomValue(); }) {
    cams.reserve(2);
    mZoomOutCallbacks.reserve(4);
    mZoomOutStarts.reserve(2);
}

void HOGameCamZoomController::Awake() {}

// The running tween calls back into this object, so it is stopped before the object goes.
void HOGameCamZoomController::OnDestroy() {
    CancelZoomOut();
}

void HOGameCamZoomController::OnDisable() {
    CancelZoomOut();
}

// Order matters: slot 0 is the camera that sizes and positions are read from, while writes go to
// both.
void HOGameCamZoomController::SetCams(engine::Camera* bottom, engine::Camera* top) {
    cams.clear();
    cams.emplace_back(bottom);
    cams.emplace_back(top);
}

void HOGameCamZoomController::SetMaxZoomSource(std::function<float()> source) {
    maxZoomSource_ = std::move(source);
}

// Gives null for a slot that was not set as well as for a reference with no camera, so callers
// have one check to make.
engine::Camera* HOGameCamZoomController::CamAt(std::size_t i) const {
    return i < cams.size() ? cams[i].Get() : nullptr;
}

// Call it while the first camera stands at its resting size and position: those become zoom factor
// 1 and the centre of the pan limits. The cameras are only read, and no event is raised.
void HOGameCamZoomController::Init(float cameraOrthographicSize) {
    // A zoom-out of the previous level must not keep writing its targets, nor
    // hold touch input off for good.
    CancelZoomOut();
    engine::Camera* first = CamAt(0);
    if (!first) {
        engine::Log::Error("[HOGameCamZoomController::Init] no view camera");
        return;
    }
    mCameraDefSize = first->OrthographicSize();
    float maxZoom = maxZoomSource_ ? maxZoomSource_() : 1.f;
    // Written as a negated comparison so that NaN is caught too; the fallback of 1 makes the
    // smallest size equal the default, which leaves no zoom range.
    if (!(maxZoom >= 1.f) || !std::isfinite(maxZoom)) {
        engine::Log::Error("[HOGameCamZoomController::Init] max zoom {} allows no zoom", maxZoom);
        maxZoom = 1.f;
    }
    // Orthographic size shrinks as zoom grows: a default size of 6 with a maximum zoom of 3 allows
    // sizes down to 2.
    mCameraMinSize = mCameraDefSize / maxZoom;
    mCameraFullViewSize = cameraOrthographicSize > 0.f ? cameraOrthographicSize : mCameraDefSize;
    mNewSize = mCameraDefSize;
    engine::Vec3 local = first->GetNode().LocalPosition();
    mCameraCenterX = local.x;
    mCameraCenterY = local.y;
    mNewCamPos = local.XY();
    mNowZoom = false;
    mWasZoom = false;
    mIsDown = false;
    mMoveCnt = 0;
    mMinDistDetected = false;
    mPrevDist = 0.f;
    mTrackedCount = 0;
    mTrackedId = -1;
}

float HOGameCamZoomController::CameraOrtoSize() const {
    engine::Camera* first = CamAt(0);
    return first ? first->OrthographicSize() : mCameraDefSize;
}

// With a default size of 6, a camera size of 3 is a zoom of 2. It reads the camera and not the
// wanted size, so during a zoom-out it follows the animation. Sizes that are not positive, or no
// camera after an unset default, give 1.
float HOGameCamZoomController::CurZoom() const {
    float size = CameraOrtoSize();
    if (!(mCameraDefSize > 0.f) || !(size > 0.f)) {
        return 1.f;
    }
    return mCameraDefSize / size;
}

// Reports the position as a fraction of the room to pan, 0.5 being the centre, with the zoom
// factor as z. With centre x 8, full view size 6 and size 3, the room h is 8 - 8 * 3 / 6 = 4, so x
// 10 gives (10 - 4) / 8 = 0.75. At full size there is no room, the division is by zero, and
// NumberOrZero makes it 0.
engine::Vec3 HOGameCamZoomController::ZoomAndPos() const {
    engine::Camera* first = CamAt(0);
    if (!first) {
        return {0.f, 0.f, 1.f};
    }
    const float s = first->OrthographicSize();
    const engine::Vec3 p = first->GetNode().LocalPosition();
    const float h = mCameraCenterX - mCameraCenterX * s / mCameraFullViewSize;
    const float v = mCameraDefSize - s;
    const float x = (p.x - (mCameraCenterX - h)) / (2.f * h);
    const float y = (p.y - (mCameraCenterY - v)) / (2.f * v);
    return {NumberOrZero(x), NumberOrZero(y), NumberOrZero(CurZoom())};
}

// ------------------------------------------------------------------ per frame

void HOGameCamZoomController::Update() {
    if (mZoomLocked) {
        mPrevDist = 0.f;  // a pinch resumed after the lock must not jump
        return;
    }
    const Fingers f = ReadFingers();
    // Runs before the check below, so fingers that lift or land during a zoom-out are still
    // noticed.
    TrackTouch(f);
    // No input gate at all counts as a closed one.
    if (mNowInZoomOutProcess || !(mInputGate && mInputGate->IsOpen())) {
        mPrevDist = 0.f;
        return;
    }
    ApplyMovement(f);
    ApplyKeys();
}

HOGameCamZoomController::Fingers HOGameCamZoomController::ReadFingers() const {
    Fingers f;
    for (int i = 0; i < input_.TouchCount(); ++i) {
        const engine::Touch& t = input_.GetTouch(i);
        if (!Live(t)) {
            continue;
        }
        if (f.count < 2) {
            f.pos[f.count] = t.position;
            f.moved[f.count] = t.phase == engine::TouchPhase::Moved;
            if (f.count == 0) {
                f.firstId = t.fingerId;
            }
        }
        // Counts past the two stored fingers on purpose: three fingers give 3, which is neither a
        // pan nor a pinch in ApplyMovement.
        ++f.count;
    }
    return f;
}

void HOGameCamZoomController::TrackTouch(const Fingers& f) {
    // A closed gate forgets the touch completely, so a finger still held when it opens again
    // starts a new touch from where it then is.
    if (!(mInputGate && mInputGate->IsOpen())) {
        mIsDown = false;
        mMoveCnt = 0;
        mMinDistDetected = false;
        mNowZoom = false;
        mWasZoom = false;
        mTrackedCount = 0;
        mTrackedId = -1;
        return;
    }
    if (!mIsDown && f.count > 0) {
        // A touch starts with its first fingers, however many land together:
        // the touch, and what it did to the view, lasts until all have lifted.
        mMinDistDetected = false;
        mNowZoom = false;
        mWasZoom = false;
        mMoveCnt = 0;
        mIsDown = true;
        ResetTouchAnchors(f);
        return;
    }
    if (mIsDown && f.count == 0) {
        // mWasZoom stays until the next touch: the release that ends a drag
        // is still known to have moved the view.
        mMinDistDetected = false;
        mIsDown = false;
        mMoveCnt = 0;
        mNowZoom = false;
        mTrackedCount = 0;
        mTrackedId = -1;
        return;
    }
    // The id is compared as well as the count, because one finger may lift in the same frame as
    // another lands.
    if (mIsDown && (f.count != mTrackedCount || f.firstId != mTrackedId)) {
        // A finger came or went: the one left must not pan by the distance to
        // where another finger was.
        ResetTouchAnchors(f);
    }
}

// Restarts both measures of a pan: mDownPos, from which the slop distance is taken, and the last
// position, from which each step is taken.
void HOGameCamZoomController::ResetTouchAnchors(const Fingers& f) {
    mDownPos = f.pos[0].v;
    mLastClickPosX = f.pos[0].v.x;
    mLastClickPosY = f.pos[0].v.y;
    mMinDistDetected = false;
    mTrackedCount = f.count;
    mTrackedId = f.firstId;
}

bool HOGameCamZoomController::InAnyView(engine::ScreenPoint p) const {
    for (std::size_t i = 0; i < cams.size(); ++i) {
        engine::Camera* cam = cams[i].Get();
        if (cam && cam->HasArea() && cam->ScreenToViewport(p).Inside()) {
            return true;
        }
    }
    return false;
}

// Works out the pinch first, then the pan, and applies both in one go. A gesture that is already
// at a limit still raises the events, unlike a key press in ApplyKeys.
void HOGameCamZoomController::ApplyMovement(const Fingers& f) {
    bool pinched = false;
    bool panned = false;

    // A mouse pinch's fingers may stray off the view near its edge; its cursor counts.
    const std::optional<engine::ScreenPoint> mouse = input_.MousePinchCentre();
    const bool pinchInView =
        f.count == 2 && (mouse ? InAnyView(*mouse) : InAnyView(f.pos[0]) && InAnyView(f.pos[1]));
    if (pinchInView) {
        const float d = engine::Vec2::Distance(f.pos[0].v, f.pos[1].v);
        // A previous distance of 0 means that no pinch is running, so its first frame only records
        // the distance and gives a delta of 0.
        if (mPrevDist == 0.f) {
            mPrevDist = d;
        }
        const float delta = d - mPrevDist;
        mPrevDist = d;
        if (delta != 0.f && (f.moved[0] || f.moved[1])) {
            const float before = mNewSize;
            // Fingers moving apart give a positive delta and so a smaller size, which is a closer
            // view.
            mNewSize = std::clamp(mNewSize - kPinchFactor * delta, mCameraMinSize, mCameraDefSize);
            // Only a mouse pinch shifts the view towards its point; a two-finger pinch zooms about
            // the view's current centre.
            if (mouse) {
                KeepUnder(*mouse, before);
            }
            mNowZoom = true;
            mWasZoom = true;
            pinched = true;
        }
    } else {
        mPrevDist = 0.f;
    }

    if (mIsDown && f.count == 1 && f.moved[0] && InAnyView(f.pos[0])) {
        const engine::Vec2 p = f.pos[0].v;
        // Measured from where the touch was anchored, not from the last step. The last position is
        // not advanced inside this circle, so the first pan step covers the whole way from the
        // anchor, and a finger that comes back into the circle stops panning.
        if (engine::Vec2::Distance(p, mDownPos) < kPanSlopPixels) {
            mMinDistDetected = true;
        } else if (p.x != mLastClickPosX || p.y != mLastClickPosY) {
            // Screen and camera space both have y up: the picture follows the finger.
            mNewCamPos.x += kPanFactor * (mLastClickPosX - p.x);
            mNewCamPos.y += kPanFactor * (mLastClickPosY - p.y);
            mLastClickPosX = p.x;
            mLastClickPosY = p.y;
            panned = true;
        }
    }

    if (!pinched && !panned) {
        return;
    }
    ApplyLimits();
    ++mMoveCnt;
    mWasZoom = true;
    // Subscribers hear of the start while the cameras still show the old view, and of the change
    // once they show the new one.
    OnStartZoomEvent.Raise();
    ApplyToCams();
    OnCamPosChangedEvent.Raise();
    if (pinched) {
        OnZoomChangedEvent.Raise(CurZoom());
    }
}

// Moves the wanted position so that the picture point under `at` stays there while the size goes
// from `before` to mNewSize. It runs before ApplyLimits, which may still pull the view back at an
// edge. The first view that contains the point decides the shift for all cameras.
void HOGameCamZoomController::KeepUnder(engine::ScreenPoint at, float before) {
    for (auto& ref : cams) {
        engine::Camera* cam = ref.Get();
        if (!cam || !cam->HasArea()) {
            continue;
        }
        const engine::ViewportPoint v = cam->ScreenToViewport(at);
        if (!v.Inside()) {
            continue;
        }
        // The point's offset from the view's centre scales with the size.
        const float shrink = before - mNewSize;
        // For example, a size going from 4 to 3 with aspect 1.5 and the point at viewport x 0.75
        // moves the view right by 0.25 * 2 * 1.5 * 1 = 0.75.
        mNewCamPos.x += (v.v.x - 0.5f) * 2.f * cam->Aspect() * shrink;
        mNewCamPos.y += (v.v.y - 0.5f) * 2.f * shrink;
        return;
    }
}

// Opposite keys cancel out, and holding two pan keys moves along both axes. The touch state is
// left alone, so a key press does not count as a touch that moved the view.
void HOGameCamZoomController::ApplyKeys() {
    float zoomSteps = 0.f;
    if (input_.GetKeyDown(engine::Key::Plus)) {
        zoomSteps += 1.f;
    }
    if (input_.GetKeyDown(engine::Key::Minus)) {
        zoomSteps -= 1.f;
    }
    engine::Vec2 pan{0.f, 0.f};
    pan.x += input_.GetKey(engine::Key::Right) ? 1.f : 0.f;
    pan.x -= input_.GetKey(engine::Key::Left) ? 1.f : 0.f;
    pan.y += input_.GetKey(engine::Key::Up) ? 1.f : 0.f;
    pan.y -= input_.GetKey(engine::Key::Down) ? 1.f : 0.f;
    if (zoomSteps == 0.f && pan.x == 0.f && pan.y == 0.f) {
        return;
    }
    const float sizeBefore = mNewSize;
    const engine::Vec2 posBefore = mNewCamPos;
    if (zoomSteps != 0.f) {
        // Steps multiply: Plus divides the size by kKeyZoomStep and Minus multiplies by it, so one
        // of each returns to the same zoom apart from rounding and the limits.
        mNewSize = std::clamp(mNewSize / std::pow(kKeyZoomStep, zoomSteps), mCameraMinSize,
                              mCameraDefSize);
    }
    // Unscaled time keeps the pan speed the same when game time is slowed or stopped.
    const float step = kKeyPanPixelsPerSecond * GetRuntime().GetTime().UnscaledDeltaTime();
    mNewCamPos.x += pan.x * step;
    mNewCamPos.y += pan.y * step;
    ApplyLimits();
    if (mNewSize == sizeBefore && mNewCamPos == posBefore) {
        return;  // at a limit already
    }
    OnStartZoomEvent.Raise();
    ApplyToCams();
    OnCamPosChangedEvent.Raise();
    if (mNewSize != sizeBefore) {
        OnZoomChangedEvent.Raise(CurZoom());
    }
}

// Sets the zoom at once, without animation and without asking the lock or the gate. A factor that
// is zero, negative or NaN is ignored, and others are limited to the allowed range.
void HOGameCamZoomController::ZoomTo(float factor) {
    if (!(factor > 0.f) || mCameraDefSize <= 0.f) {
        return;
    }
    // Must come before the new size is set, because cancelling takes the wanted size and position
    // back from the camera.
    CancelZoomOut();
    mNewSize = std::clamp(mCameraDefSize / factor, mCameraMinSize, mCameraDefSize);
    ApplyLimits();
    OnStartZoomEvent.Raise();
    ApplyToCams();
    OnCamPosChangedEvent.Raise();
    OnZoomChangedEvent.Raise(CurZoom());
}

// Needs mNewSize to be final, since the room to pan depends on it. With centre x 8, full view size
// 6, default size 6 and size 3, x may run from 4 to 12 and y up to 3 either side of its centre; at
// size 6 both are pinned to the centre.
void HOGameCamZoomController::ApplyLimits() {
    // A fixed position replaces the wanted one but is still held to the limits below.
    if (HasZoomPos()) {
        mNewCamPos = mHardCamMovePos.XY();
    }
    const float s = mNewSize;
    const float cx = mCameraCenterX;
    const float cy = mCameraCenterY;
    const float h = mCameraFullViewSize > 0.f ? cx - cx * s / mCameraFullViewSize : 0.f;
    mNewCamPos.x = ClampRange(mNewCamPos.x, cx - h, cx + h);
    // Camera positions are local to a rig on the picture's origin, so the
    // picture spans the default size above and below its centre wherever the
    // scene sits in the world: the view's centre may move by the part of that
    // span it does not show.
    const float v = mCameraDefSize - s;
    mNewCamPos.y = ClampRange(mNewCamPos.y, cy - v, cy + v);
}

// Only x and y are written; each camera keeps its own z, and with it its depth.
void HOGameCamZoomController::ApplyToCams() {
    for (auto& ref : cams) {
        if (engine::Camera* cam = ref.Get()) {
            cam->SetOrthographicSize(mNewSize);
            engine::Node& node = cam->GetNode();
            node.SetLocalPosition({mNewCamPos.x, mNewCamPos.y, node.LocalPosition().z});
        }
    }
}

// ------------------------------------------------------------------ zoom-out

void HOGameCamZoomController::ZoomOut(std::function<void()> callBack) {
    // Queued before anything else, so the callback is answered both by the short cut below and by
    // a zoom-out that is already running.
    if (callBack) {
        mZoomOutCallbacks.push_back(std::move(callBack));
    }
    // The flag is needed because a running zoom-out has already set mNewSize to the full size.
    // With nothing to animate, the callbacks run before this method returns.
    if (!mNowInZoomOutProcess && mNewSize == mCameraDefSize) {
        CallZoomOutCallbacks();
        return;
    }
    StartZoomOut(mNewCamPos, kZoomOutSeconds, engine::Ease::OutQuart);
}

void HOGameCamZoomController::ZoomOutAndMoveToPos(engine::Vec3 newLocalCamPos, float dur,
                                                  std::function<void()> complete) {
    if (complete) {
        mZoomOutCallbacks.push_back(std::move(complete));
    }
    const engine::Vec2 target = newLocalCamPos.XY();
    const engine::Vec2 d = target - mNewCamPos;
    // The squared distance is compared, so the views count as being in place within 0.00001 units.
    if (!mNowInZoomOutProcess && mNewSize == mCameraDefSize && d.x * d.x + d.y * d.y < 1e-10f) {
        CallZoomOutCallbacks();
        return;
    }
    StartZoomOut(target, dur, engine::Ease::OutQuad);
}

// Aims the wanted size and position at the end of the animation and tweens the cameras towards
// them. The target passes through ApplyLimits first, so it may differ from the one asked for.
void HOGameCamZoomController::StartZoomOut(engine::Vec2 targetPos, float dur, engine::Ease ease) {
    const engine::Vec2 runningTarget = mNewCamPos;
    mNewSize = mCameraDefSize;
    mNewCamPos = targetPos;
    ApplyLimits();
    if (mNowInZoomOutProcess && mNewCamPos == runningTarget) {
        return;  // the running zoom-out already ends there; it answers every caller
    }
    if (mZoomAndMoveSeq) {
        // Only the tween is dropped. The queued callbacks stay and are answered when the new one
        // finishes.
        mZoomAndMoveSeq->Kill();
        mZoomAndMoveSeq.reset();
    }
    mNowInZoomOutProcess = true;
    mZoomOutStarts.clear();
    for (auto& ref : cams) {
        engine::Camera* cam = ref.Get();
        // A missing camera still gets an entry, because StepZoomOut matches starts to cameras by
        // index.
        mZoomOutStarts.push_back(
            cam ? CamStart{cam->OrthographicSize(), cam->GetNode().LocalPosition().XY()}
                : CamStart{mNewSize, mNewCamPos});
    }
    OnStartZoomEvent.Raise();
    // The flag cleared means a cancel, and a tween already present means a nested start; going on
    // would overrule either one.
    if (!mNowInZoomOutProcess || mZoomAndMoveSeq) {
        return;  // a subscriber cancelled or restarted it
    }
    // The tween runs a plain progress value from 0 to 1, so a single one drives the size and
    // position of every camera.
    auto tween = GetRuntime().Tweens().To<float>([] { return 0.f; },
                                                 [this](float t) { StepZoomOut(t); }, 1.f, dur);
    tween->SetEase(ease).SetLink(GetNode()).OnComplete([this] { FinishZoomOut(); });
    mZoomAndMoveSeq = std::move(tween);
}

// Blends from the recorded start to the target instead of from the current values, so rounding
// does not build up from frame to frame.
void HOGameCamZoomController::StepZoomOut(float t) {
    for (std::size_t i = 0; i < cams.size() && i < mZoomOutStarts.size(); ++i) {
        engine::Camera* cam = cams[i].Get();
        if (!cam) {
            continue;
        }
        const CamStart& from = mZoomOutStarts[i];
        cam->SetOrthographicSize(engine::Lerp(from.size, mNewSize, t));
        engine::Node& node = cam->GetNode();
        engine::Vec2 p = engine::Lerp(from.pos, mNewCamPos, t);
        node.SetLocalPosition({p.x, p.y, node.LocalPosition().z});
    }
    OnCamPosChangedEvent.Raise();
    OnZoomChangedEvent.Raise(CurZoom());
}

void HOGameCamZoomController::FinishZoomOut() {
    // State first: a callback may ask for the next zoom-out.
    mZoomAndMoveSeq.reset();
    mNowInZoomOutProcess = false;
    OnCamPosChangedEvent.Raise();
    CallZoomOutCallbacks();
    OnZoomChangedEvent.Raise(CurZoom());
}

// Leaves the views where they are and drops the waiting callbacks without calling them, so a
// caller must not count on an answer after a cancel.
void HOGameCamZoomController::CancelZoomOut() {
    if (mZoomAndMoveSeq) {
        mZoomAndMoveSeq->Kill();
        mZoomAndMoveSeq.reset();
    }
    if (mNowInZoomOutProcess) {
        // Stopped half-way: the next pinch or pan goes on from what the views show.
        if (engine::Camera* first = CamAt(0)) {
            mNewSize = first->OrthographicSize();
            mNewCamPos = first->GetNode().LocalPosition().XY();
        }
    }
    mNowInZoomOutProcess = false;
    mZoomOutCallbacks.clear();
}

void HOGameCamZoomController::CallZoomOutCallbacks() {
    if (mZoomOutCallbacks.empty()) {
        return;
    }
    // Taken out before calling: a callback may request another zoom-out.
    std::vector<std::function<void()>> pending;
    pending.swap(mZoomOutCallbacks);
    for (auto& callback : pending) {
        callback();
    }
    // Callbacks may have queued new requests, and swapping then would throw those away.
    if (mZoomOutCallbacks.empty()) {
        pending.clear();
        mZoomOutCallbacks.swap(pending);  // keeps the capacity for the next request
    }
}

// Nothing moves yet: the position is used the next time ApplyLimits runs.
void HOGameCamZoomController::SetZoomPos(engine::Vec3 newLocalCamPos) {
    mHardCamMovePos = newLocalCamPos;
}

// The views stay where they are; later pans start from there.
void HOGameCamZoomController::ResetZoomPos() {
    mHardCamMovePos = {kNoHardPos, kNoHardPos, kNoHardPos};
}
