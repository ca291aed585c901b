#pragma once
// The frame's input as game code reads it: touches with phases (the mouse acts
// as finger 0; wheel and right-drag make a two-finger pinch), mouse and key
// state, the back key and the frame's pointer events.
//
// Positions are screen points (see Screen): window pixels are converted with
// Screen::FromWindow, SDL finger coordinates (0..1 of the window) first scaled by
// the window size. A press that starts outside the screen area (in a letterbox
// bar) is ignored; a finger that started inside keeps reporting when it leaves.
//
// Built once per frame by InputSystem, in its events stage; everything here is
// stable for the rest of the frame. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

class Input {
public:
    explicit Input(const Screen& screen);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- touches (including those that ended or were cancelled this frame)
    int TouchCount() const { return static_cast<int>(contacts_.size()); }
    const Touch& GetTouch(int index) const;
    const Touch* FindTouch(int fingerId) const;

    // --- mouse
    ScreenPoint MousePosition() const { return mousePosition_; }
    bool GetMouseButton(MouseButton b) const { return mouseHeld_[Index(b)]; }
    bool GetMouseButtonDown(MouseButton b) const { return mouseDown_[Index(b)]; }
    bool GetMouseButtonUp(MouseButton b) const { return mouseUp_[Index(b)]; }
    // Wheel notches this frame; positive away from the user.
    float MouseWheelDelta() const { return wheel_; }

    // --- keys (key repeat does not count as a new press)
    bool GetKey(Key k) const { return keyHeld_[Index(k)]; }
    bool GetKeyDown(Key k) const { return keyDown_[Index(k)]; }
    bool GetKeyUp(Key k) const { return keyUp_[Index(k)]; }
    // Escape or the Android-style back key pressed this frame.
    bool BackPressed() const { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }

    // --- pointer events of this frame, in arrival order (fingers and the left button)
    std::span<PointerEvent> PointerEvents() { return pointerEvents_; }
    std::span<const PointerEvent> PointerEvents() const { return pointerEvents_; }
    void Consume(std::size_t index);

    // True when any input event arrived this frame (hover without buttons excepted).
    bool HadActivity() const { return activity_; }
    const Screen& GetScreen() const { return screen_; }

    // The mouse-made pinch: two fingers side by side about the cursor (shifted
    // inward near a screen edge so both stay on it), their distance changed by
    // wheel notches or by dragging up/down with the right button held. Sizes are
    // reference-canvas units, i.e. times Screen::Scale() in screen pixels.
    static constexpr float kPinchStartSpread = 300.f;
    // The cursor a mouse-made pinch is about, while one is under way (none for
    // real fingers): a view zooming toward the pointer zooms about this point.
    std::optional<ScreenPoint> MousePinchCentre() const {
        return pinch_.active ? std::optional<ScreenPoint>(pinch_.centre) : std::nullopt;
    }
    static constexpr float kPinchWheelStep = 60.f;
    static constexpr float kPinchMinSpread = 20.f;

private:
    friend class InputSystem;

    enum class Source { Finger, Mouse, Emulated };
    struct Contact {
        Touch touch;
        Source source = Source::Finger;
        std::int64_t device = 0;  // SDL touch device and finger of a real finger
        std::int64_t finger = 0;
        ScreenPoint framePosition;  // where this frame started
        bool endPending = false;    // released in the frame it began
    };
    struct EmulatedPinch {
        bool active = false;
        bool held = false;  // by the right button; a wheel pinch ends once it stops moving
        ScreenPoint centre;
        float spread = 0.f;
        float pending = 0.f;  // spread change waiting for the frame after Began
        int ids[2] = {0, 0};
    };

    // Called by InputSystem: BeginFrame, HandleEvent for each event, EndFrame.
    void BeginFrame();
    void HandleEvent(const SDL_Event& event);
    void EndFrame();
    // Ends every touch and button at once (focus lost).
    void CancelAll();

    void OnFinger(const SDL_Event& event);
    void OnMouseButton(const SDL_Event& event);
    void OnMouseMotion(const SDL_Event& event);
    void OnMouseWheel(const SDL_Event& event);
    void OnKey(const SDL_Event& event);

    Contact* Find(Source source, std::int64_t device, std::int64_t finger);
    Contact* FindById(int id);
    int FreeId(int preferred = 0) const;
    Contact& Press(Source source, std::int64_t device, std::int64_t finger, ScreenPoint position);
    void MoveTo(Contact& c, ScreenPoint position);
    void Release(Contact& c, ScreenPoint position);
    void Emit(const Contact& c, PointerPhase phase);

    void BeginPinch(ScreenPoint centre, bool held);
    void ChangePinch(float spreadDelta);
    void ApplyPinchSpread();
    void EndPinch();
    float ReferenceScale() const;
    float MaxPinchSpread() const;
    ScreenPoint PinchFinger(int k) const;

    ScreenPoint FromWindow(float x, float y) const { return screen_.FromWindow({x, y}); }
    static std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

    static constexpr std::size_t kButtons = static_cast<std::size_t>(MouseButton::Count);
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

    const Screen& screen_;
    std::vector<Contact> contacts_;
    std::vector<PointerEvent> pointerEvents_;
    EmulatedPinch pinch_;
    ScreenPoint mousePosition_;
    std::array<bool, kButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    float wheel_ = 0.f;
    std::array<bool, kKeys> keyHeld_{}, keyDown_{}, keyUp_{};
    bool activity_ = false;
};

}  // namespace engine
