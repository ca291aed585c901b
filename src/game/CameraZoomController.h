#pragma once
// Pan and pinch zoom shared by both views of a level: one finger drags the
// magnified picture, two fingers pinch; every change goes to all view cameras
// at once, so both views always show the same part at the same size. It also
// runs the animated zoom-outs the game asks for and tells the scene whether
// the current touch moved the view (such a touch is no wrong tap).
//
// Units: sizes are orthographic half-heights and positions camera-local
// coordinates, both in picture pixels; each camera sits under a rig placed on
// its picture's origin, so the same local position frames the same spot in
// either view. Finger positions are screen pixels, origin bottom-left, y up.
//
// Per frame (Update, after the pointer stage): track the touch, then apply a
// pinch or a pan, then the zoom and pan keys, unless a zoom-out runs, input is
// off or the controller is locked. A finger pinch zooms about the view's
// centre; a mouse-made one (wheel, right-drag) zooms toward the pointer. A touch starts with the
// first finger (or fingers) down and lasts until every finger has lifted; a finger coming or going
// re-anchors the pan, so the finger left after a pinch never jumps the view. The scene's pointer
// handlers read IsMoving/NowInZoom/WasZoom before this frame's Update; WasZoom
// outlives the release (until the next touch starts), so that order is harmless.
//
// Lifetime: a component of the game screen, living for the whole app; the
// cameras are referenced weakly. Main thread only.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Tweener.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "src/game/IZoomController.h"
#include "src/game/IZoomInfo.h"

class HOGameCamZoomController final : public engine::Behaviour,
                                      public IZoomController,
                                      public IZoomInfo {
public:
    static constexpr float kPanSlopPixels = 15.f;
    static constexpr float kPanFactor = 0.9f;    // picture pixels per screen pixel
    static constexpr float kPinchFactor = 0.7f;  // size change per pixel of finger distance
    static constexpr float kZoomOutSeconds = 0.5f;
    // Keyboard: + and - zoom one step about the view's centre, arrows pan.
    static constexpr float kKeyZoomStep = 1.25f;            // zoom factor per press
    static constexpr float kKeyPanPixelsPerSecond = 600.f;  // picture pixels

    explicit HOGameCamZoomController(const engine::Input& input);

    engine::Event<> OnCamPosChangedEvent;
    // Raised on every frame that moves or zooms the view and when an animated
    // zoom-out starts.
    engine::Event<> OnStartZoomEvent;
    engine::Event<float> OnZoomChangedEvent;

    // The view cameras, bottom first: set with the game screen, before Init.
    void SetCams(engine::Camera* bottom, engine::Camera* top);
    void SetInputGate(const InputGate* gate) override { mInputGate = gate; }
    // Where the largest zoom factor is read at Init (the game configuration by
    // default). A value below 1 (or not a number) allows no magnification.
    void SetMaxZoomSource(std::function<float()> source);

    // --- IZoomController (used by the scene)
    void Init(float cameraOrthographicSize) override;
    bool IsMoving() const override { return mMoveCnt > 0; }
    bool NowInZoom() const override { return mNowZoom && mWasZoom; }
    bool WasZoom() const override { return mWasZoom; }
    float CurZoom() const override;
    void SetLock(bool locked) override { LockZoom(locked); }
    void ZoomOutCam(std::function<void()> complete) override { ZoomOut(std::move(complete)); }
    void ZoomOutAndMoveCam(engine::Vec3 newLocalCamPos, float duration,
                           std::function<void()> complete) override {
        ZoomOutAndMoveToPos(newLocalCamPos, duration, std::move(complete));
    }

    void AddOnStartZoomEvent(const void* subscriber, std::function<void()> cb) override {
        OnStartZoomEvent.Add(subscriber, std::move(cb));
    }
    void RemoveOnStartZoomEvent(const void* subscriber) override {
        OnStartZoomEvent.Remove(subscriber);
    }
    void AddOnCamPosChangedEvent(const void* subscriber, std::function<void()> cb) override {
        OnCamPosChangedEvent.Add(subscriber, std::move(cb));
    }
    void RemoveOnCamPosChangedEvent(const void* subscriber) override {
        OnCamPosChangedEvent.Remove(subscriber);
    }
    IZoomInfo* GetZoomInfo() override { return this; }

    // --- IZoomInfo (used by the tutorial's hands)
    void AddOnZoomChangedEvent(const void* subscriber, ZoomChanged callback) override {
        OnZoomChangedEvent.Add(subscriber, std::move(callback));
    }
    void RemoveOnZoomChangedEvent(const void* subscriber) override {
        OnZoomChangedEvent.Remove(subscriber);
    }

    // --- queries
    float CameraOrtoSize() const;
    engine::Camera* GetBottomCam() const { return CamAt(0); }
    engine::Camera* GetTopCam() const { return CamAt(1); }
    // (x, y) the camera position within its allowed range (0 at the lower
    // limit, 1 at the upper), z the zoom factor; a component that is not a
    // number (a range of zero width) reads 0.
    engine::Vec3 ZoomAndPos() const;
    bool IsZoomOutRunning() const { return mNowInZoomOutProcess; }
    float MinOrthographicSize() const { return mCameraMinSize; }
    float DefaultOrthographicSize() const { return mCameraDefSize; }

    // --- requests
    // Animated return to the whole picture over 0.5 s. The callback runs once
    // the view is out, at once when it already is. Requests made while one
    // runs are all answered when the view is out; a cancel (disable, Init)
    // drops them uncalled.
    void ZoomOut(std::function<void()> callBack);
    // The same towards a camera-local position (its z is ignored: each camera
    // keeps its own depth) over `dur` seconds. At full view the limits centre
    // the view (or take the forced position), so the whole picture shows.
    void ZoomOutAndMoveToPos(engine::Vec3 newLocalCamPos, float dur,
                             std::function<void()> complete);
    // Both views at `factor` at once (clamped to the allowed range), told as a pinch is.
    void ZoomTo(float factor);
    // A forced camera-local position (x, y) that every change snaps to, until reset.
    void SetZoomPos(engine::Vec3 newLocalCamPos) override;
    void ResetZoomPos() override;
    bool HasZoomPos() const { return mHardCamMovePos.x < kNoHardPos; }
    // While locked fingers neither pan nor zoom and the touch state is kept.
    void LockZoom(bool value) { mZoomLocked = value; }
    bool ZoomLocked() const { return mZoomLocked; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr float kNoHardPos = 10000.f;

    // The fingers down this frame (ended and cancelled ones left out).
    struct Fingers {
        int count = 0;
        int firstId = -1;
        engine::ScreenPoint pos[2];
        bool moved[2] = {false, false};
    };
    struct CamStart {
        float size = 0.f;
        engine::Vec2 pos;
    };

    Fingers ReadFingers() const;
    void TrackTouch(const Fingers& f);
    void ResetTouchAnchors(const Fingers& f);
    void ApplyMovement(const Fingers& f);
    void ApplyKeys();
    // Moves the target so the picture point under `at` stays there while the
    // size goes from `before` to mNewSize (a mouse zooms toward the pointer).
    void KeepUnder(engine::ScreenPoint at, float before);
    bool InAnyView(engine::ScreenPoint p) const;
    void ApplyLimits();
    void ApplyToCams();
    engine::Camera* CamAt(std::size_t i) const;

    void StartZoomOut(engine::Vec2 targetPos, float dur, engine::Ease ease);
    void StepZoomOut(float t);
    void FinishZoomOut();
    // Stops a running zoom-out; its pending callbacks are dropped uncalled.
    void CancelZoomOut();
    void CallZoomOutCallbacks();

    const engine::Input& input_;
    std::function<float()> maxZoomSource_;

    std::vector<engine::Ref<engine::Camera>> cams;
    bool mIsDown = false;
    int mMoveCnt = 0;
    bool mMinDistDetected = false;
    bool mNowZoom = false;
    bool mWasZoom = false;
    float mLastClickPosX = 0.f;
    float mLastClickPosY = 0.f;
    engine::Vec2 mDownPos;
    bool mNowInZoomOutProcess = false;
    float mNewSize = 0.f;
    float mPrevDist = 0.f;
    engine::Vec2 mNewCamPos;
    float mCameraDefSize = 0.f;
    float mCameraMinSize = 0.f;
    float mCameraFullViewSize = 0.f;
    float mCameraCenterX = 0.f;
    float mCameraCenterY = 0.f;
    std::vector<std::function<void()>> mZoomOutCallbacks;
    std::shared_ptr<engine::Tweener<float>> mZoomAndMoveSeq;
    std::vector<CamStart> mZoomOutStarts;
    engine::Vec3 mHardCamMovePos{kNoHardPos, kNoHardPos, kNoHardPos};
    bool mZoomLocked = false;
    // Which fingers the touch anchors belong to: a change re-anchors them.
    int mTrackedCount = 0;
    int mTrackedId = -1;
    const InputGate* mInputGate = nullptr;
};
