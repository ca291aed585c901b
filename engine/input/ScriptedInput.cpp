/*
 * Breaks gestures such as a tap, drag or pinch into single actions and later plays them back as
 * SDL events. Every action goes through Add into one vector, where next_ separates the delivered
 * front from the waiting rest. TakeDue moves next_ forward as the clock passes each action's time
 * and has ToSdl build the event at that moment. Add must never insert before next_, or the action
 * would be skipped.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/input/SdlKeys.h"

namespace engine {

namespace {

// Delivery is by frame time; a little slack keeps an action scripted for exactly
// a frame's time from slipping a frame through rounding of the accumulated clock.
constexpr double kTimeSlack = 1e-6;

// Any value without its own case, not just Left, becomes the left button.
Uint8 SdlButton(MouseButton b) {
    switch (b) {
        case MouseButton::Right:
            return SDL_BUTTON_RIGHT;
        case MouseButton::Middle:
            return SDL_BUTTON_MIDDLE;
        default:
            return SDL_BUTTON_LEFT;
    }
}

// Rounds to the nearest pixel, since a plain cast would cut 99.9997 down to 99.
Sint32 Pixel(float v) {
    return static_cast<Sint32>(std::lround(v));
}

}  // namespace

// ToSdl turns any phase other than Began and Moved into a finger-up, so a Stationary or Cancelled
// that got past the assert would lift the finger.
void ScriptedInput::Touch(double time, int id, TouchPhase phase, ScreenPoint position) {
    assert(
        (phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Ended) &&
        "a scripted finger goes down, moves or goes up");
    Add({.time = time, .kind = Kind::Touch, .id = id, .phase = phase, .position = position});
}

// With a hold of 0 both actions share one time, and Add still keeps the press ahead of the
// release.
void ScriptedInput::Tap(double time, ScreenPoint position, int id, double hold) {
    Touch(time, id, TouchPhase::Began, position);
    Touch(time + hold, id, TouchPhase::Ended, position);
}

void ScriptedInput::Drag(double t0, ScreenPoint from, ScreenPoint to, double duration, int steps,
                         int id) {
    // Guarantees at least one move between press and release, even for a count of zero or less.
    steps = std::max(steps, 1);
    Touch(t0, id, TouchPhase::Began, from);
    // Moves strictly inside (t0, t0 + duration) so the last one is not in the frame of the release.
    for (int i = 1; i <= steps; ++i) {
        // Position runs over steps but time over steps + 1. With 4 steps in 1 second the moves
        // come at 0.2, 0.4, 0.6 and 0.8 s and cover 25, 50, 75 and 100% of the way, so the finger
        // already rests at `to` when it is released.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        Touch(t0 + duration * i / (steps + 1), id, TouchPhase::Moved, {Lerp(from.v, to.v, f)});
    }
    Touch(t0 + duration, id, TouchPhase::Ended, to);
}

void ScriptedInput::Pinch(double t0, ScreenPoint centre, float startSpread, float endSpread,
                          double duration, int steps) {
    steps = std::max(steps, 1);
    // Finger 0 is on the left and finger 1 on the right: a spread of 40 about x = 100 gives 80 and
    // 120, both at the centre's y.
    auto finger = [&](int id, float spread) {
        const float half = spread * 0.5f;
        return ScreenPoint{{centre.v.x + (id == 0 ? -half : half), centre.v.y}};
    };
    for (int id = 0; id < 2; ++id) {
        Touch(t0, id, TouchPhase::Began, finger(id, startSpread));
    }
    for (int i = 1; i <= steps; ++i) {
        const float spread =
            Lerp(startSpread, endSpread, static_cast<float>(i) / static_cast<float>(steps));
        // Both fingers move at the same time value, so they fall due together and no frame sees
        // only one of them moved.
        for (int id = 0; id < 2; ++id) {
            Touch(t0 + duration * i / (steps + 1), id, TouchPhase::Moved, finger(id, spread));
        }
    }
    for (int id = 0; id < 2; ++id) {
        Touch(t0 + duration, id, TouchPhase::Ended, finger(id, endSpread));
    }
}

void ScriptedInput::MouseMove(double time, ScreenPoint position) {
    Add({.time = time, .kind = Kind::MouseMove, .position = position});
}

void ScriptedInput::MouseDown(double time, MouseButton button, ScreenPoint position) {
    Add({.time = time, .kind = Kind::MouseDown, .position = position, .button = button});
}

void ScriptedInput::MouseUp(double time, MouseButton button, ScreenPoint position) {
    Add({.time = time, .kind = Kind::MouseUp, .position = position, .button = button});
}

// The move is added before the press at the same time, so the pointer is already in place when the
// button goes down.
void ScriptedInput::MouseClick(double time, ScreenPoint position, double hold) {
    MouseMove(time, position);
    MouseDown(time, MouseButton::Left, position);
    MouseUp(time + hold, MouseButton::Left, position);
}

void ScriptedInput::Wheel(double time, ScreenPoint position, int notches) {
    Add({.time = time, .kind = Kind::Wheel, .position = position, .notches = notches});
}

void ScriptedInput::KeyDown(double time, Key key) {
    Add({.time = time, .kind = Kind::KeyDown, .key = key});
}

void ScriptedInput::KeyUp(double time, Key key) {
    Add({.time = time, .kind = Kind::KeyUp, .key = key});
}

void ScriptedInput::KeyPress(double time, Key key, double hold) {
    KeyDown(time, key);
    KeyUp(time + hold, key);
}

void ScriptedInput::Raw(double time, const SDL_Event& event) {
    Add({.time = time, .kind = Kind::Raw, .raw = event});
}

// The index has to go back to 0 with the list, or the next actions added would count as delivered.
void ScriptedInput::Clear() {
    actions_.clear();
    next_ = 0;
}

// The search starts at next_, so an action scripted for a time already past lands at the head of
// the waiting part and goes out on the next TakeDue. With 1, 2, 2 and 3 waiting, a new 2 goes just
// before the 3.
void ScriptedInput::Add(Action action) {
    // After every action of the same time or earlier: equal times keep their order.
    auto at =
        std::upper_bound(actions_.begin() + static_cast<std::ptrdiff_t>(next_), actions_.end(),
                         action.time, [](double t, const Action& a) { return t < a.time; });
    actions_.insert(at, action);
}

void ScriptedInput::TakeDue(double now, const Screen& screen, std::vector<SDL_Event>& out) {
    // A long frame delivers everything overdue in one call. The slack makes an action at 0.5 due
    // when the clock reads 0.4999995.
    while (next_ < actions_.size() && actions_[next_].time <= now + kTimeSlack) {
        out.push_back(ToSdl(actions_[next_], screen));
        ++next_;
    }
    // Drop the delivered prefix now and then, not on every frame.
    if (next_ >= 256 && next_ * 2 >= actions_.size()) {
        // At least half the vector is delivered here, so the erase shifts no more actions than it
        // removes. With 600 actions it waits until 300 are delivered, not 256.
        actions_.erase(actions_.begin(), actions_.begin() + static_cast<std::ptrdiff_t>(next_));
        next_ = 0;
    }
}

SDL_Event ScriptedInput::ToSdl(const Action& a, const Screen& screen) {
    SDL_Event e{};
    const Vec2 w = screen.ToWindow(a.position);
    switch (a.kind) {
        case Kind::Touch:
            e.type = a.phase == TouchPhase::Began   ? SDL_FINGERDOWN
                     : a.phase == TouchPhase::Moved ? SDL_FINGERMOTION
                                                    : SDL_FINGERUP;
            e.tfinger.touchId = kTouchDevice;
            e.tfinger.fingerId = a.id;
            // SDL reports finger positions as fractions of the window, unlike the mouse events
            // below, which carry whole window pixels.
            e.tfinger.x = w.x / static_cast<float>(screen.WindowWidth());
            e.tfinger.y = w.y / static_cast<float>(screen.WindowHeight());
            e.tfinger.pressure = a.phase == TouchPhase::Ended ? 0.f : 1.f;
            break;
        case Kind::MouseMove:
            e.type = SDL_MOUSEMOTION;
            e.motion.x = Pixel(w.x);
            e.motion.y = Pixel(w.y);
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            e.type = a.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SdlButton(a.button);
            e.button.state = a.kind == Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = Pixel(w.x);
            e.button.y = Pixel(w.y);
            break;
        case Kind::Wheel:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = a.notches;
            // Holds the same amount as wheel.y, so a reader of either field sees the same scroll.
            e.wheel.preciseY = static_cast<float>(a.notches);
            e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            e.wheel.mouseX = Pixel(w.x);
            e.wheel.mouseY = Pixel(w.y);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            e.type = a.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = a.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SdlFromKey(a.key);
            break;
        case Kind::Raw:
            // Replaces the whole event, so the position converted above plays no part.
            e = a.raw;
            break;
    }
    return e;
}

}  // namespace engine
