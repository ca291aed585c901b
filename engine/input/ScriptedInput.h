#pragma once
// A timed list of input actions for tests and the autoplay bot. InputSystem
// turns the actions due at the frame's (unscaled) time into the same SDL events
// a real device sends and feeds them through the same translation, so scripted
// play exercises the real input path. Positions are screen points, converted to
// window coordinates when delivered, so a resize between scripting and delivery
// is honoured.
//
// Times are seconds on the runtime's unscaled clock (Time::UnscaledTotalTime);
// actions with equal times are delivered in the order they were added.

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class ScriptedInput {
public:
    // --- fingers (id is the device's finger number, not the reported fingerId)
    // phase: Began, Moved or Ended.
    void Touch(double time, int id, TouchPhase phase, ScreenPoint position);
    void Tap(double time, ScreenPoint position, int id = 0, double hold = 0.05);
    // Began at `from`, `steps` moves evenly up to `to`, Ended there at t0 + duration.
    void Drag(double t0, ScreenPoint from, ScreenPoint to, double duration, int steps = 10,
              int id = 0);
    // Fingers 0 and 1 side by side about `centre`, their distance going from
    // startSpread to endSpread (screen pixels) in `steps` moves.
    void Pinch(double t0, ScreenPoint centre, float startSpread, float endSpread, double duration,
               int steps = 10);

    // --- mouse and keys
    void MouseMove(double time, ScreenPoint position);
    void MouseDown(double time, MouseButton button, ScreenPoint position);
    void MouseUp(double time, MouseButton button, ScreenPoint position);
    void MouseClick(double time, ScreenPoint position, double hold = 0.05);
    void Wheel(double time, ScreenPoint position, int notches);
    void KeyDown(double time, Key key);
    void KeyUp(double time, Key key);
    void KeyPress(double time, Key key, double hold = 0.05);
    // Any other SDL event (window, quit), delivered as given.
    void Raw(double time, const SDL_Event& event);

    // Appends the events due at `now` (in order) and drops them from the script.
    void TakeDue(double now, const Screen& screen, std::vector<SDL_Event>& out);

    bool Empty() const { return next_ >= actions_.size(); }
    std::size_t Pending() const { return actions_.size() - next_; }
    // Time of the last action scripted so far (0 when none).
    double EndTime() const { return actions_.empty() ? 0.0 : actions_.back().time; }
    void Clear();

    // The SDL touch device scripted fingers report.
    static constexpr SDL_TouchID kTouchDevice = 0x5C417;

private:
    enum class Kind { Touch, MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Raw };
    struct Action {
        double time = 0.0;
        Kind kind = Kind::Raw;
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        ScreenPoint position;
        MouseButton button = MouseButton::Left;
        int notches = 0;
        Key key = Key::Escape;
        SDL_Event raw{};
    };

    void Add(Action action);
    static SDL_Event ToSdl(const Action& action, const Screen& screen);

    std::vector<Action> actions_;  // sorted by time; [0, next_) already delivered
    std::size_t next_ = 0;
};

}  // namespace engine
