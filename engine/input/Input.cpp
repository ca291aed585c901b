/*
 * Turns SDL finger, mouse, wheel and key events into touches, button and key flags, and a list of
 * pointer events. A frame runs BeginFrame, then HandleEvent for each event, then EndFrame, while
 * contacts_ carries the touches from one frame to the next. Fingers, the left button and the
 * mouse-made pinch share Press, MoveTo and Release, which set the phase and hand the change to
 * Emit. The pinch keeps its state in pinch_ and refers to its two contacts by id, since contacts_
 * can reallocate.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cassert>
#include <optional>

#include "engine/input/SdlKeys.h"

namespace engine {

namespace {

// Finished contacts stay in contacts_ until the next BeginFrame, so a search for a finger that is
// still down has to skip them.
bool Live(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
}

std::optional<MouseButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

}  // namespace

Input::Input(const Screen& screen) : screen_(screen) {
    contacts_.reserve(10);
    pointerEvents_.reserve(32);
}

// An index holds only within the frame: BeginFrame erases finished contacts and the later ones
// shift down. Use fingerId to follow a touch across frames.
const Touch& Input::GetTouch(int index) const {
    assert(index >= 0 && index < TouchCount() && "touch index out of range");
    return contacts_[static_cast<std::size_t>(index)].touch;
}

// Also finds touches that ended or were cancelled this frame, unlike FindById. Null when no
// contact has the id.
const Touch* Input::FindTouch(int fingerId) const {
    for (const auto& c : contacts_) {
        if (c.touch.fingerId == fingerId) {
            return &c.touch;
        }
    }
    return nullptr;
}

// A consumed Move is also closed to merging: Emit appends later motion as a new event.
void Input::Consume(std::size_t index) {
    assert(index < pointerEvents_.size() && "pointer event index out of range");
    pointerEvents_[index].consumed = true;
}

void Input::BeginFrame() {
    pointerEvents_.clear();
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    wheel_ = 0.f;
    activity_ = false;

    // Ended and Cancelled were shown for one frame; their ids become free now.
    std::erase_if(contacts_, [](const Contact& c) { return !Live(c.touch); });
    // Runs after the erase, so only live contacts get a new phase. One pressed and released in
    // frame N showed Began there; here, in frame N+1, it becomes Ended, and the following
    // BeginFrame erases it.
    for (auto& c : contacts_) {
        c.framePosition = c.touch.position;
        c.touch.deltaPosition = {};
        if (c.endPending) {
            c.endPending = false;
            c.touch.phase = TouchPhase::Ended;
            activity_ = true;
        } else {
            c.touch.phase = TouchPhase::Stationary;
        }
    }
    // Must follow the loop above: MoveTo turns only a Stationary contact into Moved, and measures
    // the delta from the framePosition just set.
    if (pinch_.active && pinch_.pending != 0.f) {
        ApplyPinchSpread();
    }
}

void Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnMouseButton(event);
            break;
        case SDL_MOUSEMOTION:
            OnMouseMotion(event);
            break;
        case SDL_MOUSEWHEEL:
            OnMouseWheel(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event);
            break;
        default:
            break;
    }
}

void Input::EndFrame() {
    // A wheel pinch lasts while notches keep coming: Began, Moved..., then Ended
    // on the first frame without a change.
    if (pinch_.active && !pinch_.held) {
        // Began counts as a change too, so a pinch survives the frame that starts it. One notch
        // gives Began, then Moved when the pending spread is applied, then a Stationary frame that
        // is turned into Ended here.
        bool changing = false;
        for (int id : pinch_.ids) {
            const Contact* c = FindById(id);
            changing = changing || (c && c->touch.phase != TouchPhase::Stationary);
        }
        if (!changing) {
            EndPinch();
        }
    }
}

// Finished contacts keep their phase. Held buttons and keys drop without an Up flag, and a mouse
// release that arrives later is ignored because mouseHeld_ is already false.
void Input::CancelAll() {
    for (auto& c : contacts_) {
        if (!Live(c.touch)) {
            continue;
        }
        if (c.endPending) {
            // Already released (its Up was sent); just end it now.
            c.endPending = false;
            c.touch.phase = TouchPhase::Ended;
            continue;
        }
        c.touch.phase = TouchPhase::Cancelled;
        Emit(c, PointerPhase::Cancel);
    }
    pinch_ = {};
    mouseHeld_.fill(false);
    keyHeld_.fill(false);
    activity_ = true;
}

void Input::OnFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) {
        return;  // SDL's copy of a mouse press; the mouse is handled as itself
    }
    ScreenPoint pos = FromWindow(f.x * static_cast<float>(screen_.WindowWidth()),
                                 f.y * static_cast<float>(screen_.WindowHeight()));
    Contact* c = Find(Source::Finger, f.touchId, f.fingerId);
    switch (f.type) {
        case SDL_FINGERDOWN:
            // A second Down for a finger already tracked only moves it, so one finger never has
            // two live contacts.
            if (c) {
                MoveTo(*c, pos);
            } else if (screen_.Contains(pos)) {
                Press(Source::Finger, f.touchId, f.fingerId, pos);
            }
            break;
        case SDL_FINGERMOTION:
            if (c) {
                MoveTo(*c, pos);
            }
            break;
        // Only SDL_FINGERUP gets here, as HandleEvent routes just three finger types. A finger
        // that went down outside the screen has no contact, so its motion and release do nothing.
        default:
            if (c) {
                Release(*c, pos);
            }
            break;
    }
}

void Input::OnMouseButton(const SDL_Event& event) {
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which == SDL_TOUCH_MOUSEID) {
        return;  // SDL's copy of a finger; the finger is already a touch
    }
    auto button = ButtonFromSdl(b.button);
    if (!button) {
        return;
    }
    const std::size_t i = Index(*button);
    ScreenPoint pos = FromWindow(static_cast<float>(b.x), static_cast<float>(b.y));
    mousePosition_ = pos;
    activity_ = true;
    if (b.type == SDL_MOUSEBUTTONDOWN) {
        if (mouseHeld_[i]) {
            return;
        }
        // Set before the screen check, so game code sees the button go down in a letterbox bar
        // although no touch or pinch starts.
        mouseHeld_[i] = true;
        mouseDown_[i] = true;
        if (!screen_.Contains(pos)) {
            return;  // a press in the letterbox bar touches nothing
        }
        // The mouse uses 0, 0 as its device and finger. A contact waiting to end is not found, so
        // with no other touches a double click within one frame makes two touches, ids 0 and 1.
        if (*button == MouseButton::Left && !Find(Source::Mouse, 0, 0)) {
            Press(Source::Mouse, 0, 0, pos);
        } else if (*button == MouseButton::Right) {
            // If the wheel already started a pinch, this takes it over, and it then lasts until
            // the right button is released.
            BeginPinch(pos, true);
        }
        return;
    }
    if (!mouseHeld_[i]) {
        return;
    }
    mouseHeld_[i] = false;
    mouseUp_[i] = true;
    if (*button == MouseButton::Left) {
        if (Contact* c = Find(Source::Mouse, 0, 0)) {
            Release(*c, pos);
        }
    } else if (*button == MouseButton::Right && pinch_.active && pinch_.held) {
        pinch_.held = false;
        EndPinch();
    }
}

void Input::OnMouseMotion(const SDL_Event& event) {
    const SDL_MouseMotionEvent& m = event.motion;
    if (m.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    ScreenPoint pos = FromWindow(static_cast<float>(m.x), static_cast<float>(m.y));
    // Taken before mousePosition_ is overwritten, which still holds the previous position.
    const float dy = pos.v.y - mousePosition_.v.y;
    mousePosition_ = pos;
    if (mouseHeld_[Index(MouseButton::Left)]) {
        activity_ = true;
        if (Contact* c = Find(Source::Mouse, 0, 0)) {
            MoveTo(*c, pos);
        }
    }
    if (mouseHeld_[Index(MouseButton::Right)]) {
        activity_ = true;
        if (pinch_.active && pinch_.held) {
            ChangePinch(dy);  // dragging up spreads the fingers (zooms in)
        }
    }
}

void Input::OnMouseWheel(const SDL_Event& event) {
    const SDL_MouseWheelEvent& w = event.wheel;
    if (w.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // preciseY carries fractions of a notch; the whole-number y is used when it is zero.
    float notches = w.preciseY != 0.f ? w.preciseY : static_cast<float>(w.y);
    if (w.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    mousePosition_ = FromWindow(static_cast<float>(w.mouseX), static_cast<float>(w.mouseY));
    activity_ = true;
    wheel_ += notches;
    if (notches == 0.f) {
        return;
    }
    // The cursor must be on the screen only to start a pinch. Further notches change the active
    // one about its first centre, wherever the cursor is.
    if (!pinch_.active) {
        if (!screen_.Contains(mousePosition_)) {
            return;
        }
        BeginPinch(mousePosition_, false);
    }
    // Two notches at scale 1.5 widen the spread by 2 * 60 * 1.5 = 180 screen pixels.
    ChangePinch(notches * kPinchWheelStep * ReferenceScale());
}

void Input::OnKey(const SDL_Event& event) {
    if (event.key.repeat != 0) {
        return;
    }
    auto key = KeyFromSdl(event.key.keysym.sym);
    if (!key) {
        return;
    }
    // A tap within one frame leaves both keyDown_ and keyUp_ set with keyHeld_ false, so it is not
    // lost.
    const std::size_t i = Index(*key);
    activity_ = true;
    if (event.type == SDL_KEYDOWN) {
        keyHeld_[i] = true;
        keyDown_[i] = true;
    } else {
        keyHeld_[i] = false;
        keyUp_[i] = true;
    }
}

// Skips contacts with endPending set: their finger is already up, and a new press of it in the
// same frame needs a contact of its own.
Input::Contact* Input::Find(Source source, std::int64_t device, std::int64_t finger) {
    for (auto& c : contacts_) {
        if (c.source == source && c.device == device && c.finger == finger && Live(c.touch) &&
            !c.endPending) {
            return &c;
        }
    }
    return nullptr;
}

Input::Contact* Input::FindById(int id) {
    for (auto& c : contacts_) {
        if (c.touch.fingerId == id && Live(c.touch) && !c.endPending) {
            return &c;
        }
    }
    return nullptr;
}

// Returns the lowest unused id from preferred upward: with 0 and 2 taken it gives 1. Finished
// contacts still count as used, so an id is not reused in the frame that shows its end.
int Input::FreeId(int preferred) const {
    for (int id = preferred;; ++id) {
        bool used = std::any_of(contacts_.begin(), contacts_.end(),
                                [id](const Contact& c) { return c.touch.fingerId == id; });
        if (!used) {
            return id;
        }
    }
}

// The returned reference is good only until contacts_ next changes, as another Press may
// reallocate it.
Input::Contact& Input::Press(Source source, std::int64_t device, std::int64_t finger,
                             ScreenPoint position) {
    Contact c;
    c.source = source;
    c.device = device;
    c.finger = finger;
    c.touch.fingerId = FreeId();
    c.touch.phase = TouchPhase::Began;
    c.touch.position = position;
    c.touch.startPosition = position;
    c.touch.emulated = source == Source::Emulated;
    c.framePosition = position;
    contacts_.push_back(c);
    activity_ = true;
    Emit(contacts_.back(), PointerPhase::Down);
    return contacts_.back();
}

// The delta runs from the start of the frame, not from the last event: from x 100, moves to 110
// and then 125 give 25. A contact in its Began frame keeps that phase while its position changes.
void Input::MoveTo(Contact& c, ScreenPoint position) {
    if (position.v == c.touch.position.v) {
        return;
    }
    c.touch.position = position;
    c.touch.deltaPosition = position.v - c.framePosition.v;
    if (c.touch.phase == TouchPhase::Stationary) {
        c.touch.phase = TouchPhase::Moved;
    }
    activity_ = true;
    Emit(c, PointerPhase::Move);
}

// Sends no Move even if the position differs; the Up event carries the final place. Up goes out at
// once, even when the Ended phase waits for the next frame.
void Input::Release(Contact& c, ScreenPoint position) {
    c.touch.position = position;
    c.touch.deltaPosition = position.v - c.framePosition.v;
    if (c.touch.phase == TouchPhase::Began) {
        c.endPending = true;  // let the game see the Began frame first
    } else {
        c.touch.phase = TouchPhase::Ended;
    }
    activity_ = true;
    Emit(c, PointerPhase::Up);
}

void Input::Emit(const Contact& c, PointerPhase phase) {
    if (c.source == Source::Emulated) {
        return;  // a mouse-made pinch zooms; it must not press what lies under its fingers
    }
    // Merges only into the very last event, so order is kept: moves of fingers 0, 1, 0 stay three
    // events.
    if (phase == PointerPhase::Move && !pointerEvents_.empty()) {
        PointerEvent& last = pointerEvents_.back();
        if (last.phase == PointerPhase::Move && last.pointerId == c.touch.fingerId &&
            !last.consumed) {
            last.position = c.touch.position;  // one Move per run of motion
            return;
        }
    }
    pointerEvents_.push_back({c.touch.fingerId, phase, c.touch.position, false});
}

void Input::BeginPinch(ScreenPoint centre, bool held) {
    if (pinch_.active) {
        // An active pinch keeps its centre and spread; held can be switched on here but not off.
        pinch_.held = pinch_.held || held;
        return;
    }
    pinch_ = {};
    pinch_.active = true;
    pinch_.held = held;
    pinch_.centre = centre;
    // Centre and spread must be set before the loop, as PinchFinger reads both.
    pinch_.spread = std::min(kPinchStartSpread * ReferenceScale(), MaxPinchSpread());
    for (int k = 0; k < 2; ++k) {
        pinch_.ids[k] = Press(Source::Emulated, 0, k, PinchFinger(k)).touch.fingerId;
    }
}

// Changes add up while the fingers are in their Began frame: two notches at scale 1 leave 120
// pending, and the next BeginFrame takes the spread from 300 to 420.
void Input::ChangePinch(float spreadDelta) {
    pinch_.pending += spreadDelta;
    Contact* first = FindById(pinch_.ids[0]);
    // The fingers keep their Began positions for that frame; the change shows next frame.
    if (first && first->touch.phase != TouchPhase::Began) {
        ApplyPinchSpread();
    }
}

void Input::ApplyPinchSpread() {
    const float least = kPinchMinSpread * ReferenceScale();
    // The inner max keeps the bounds in order, which std::clamp requires, when the screen is
    // narrower than the least spread. Change beyond a limit is dropped: at scale 1, 30 - 60 gives
    // 20, and a following +60 gives 80.
    pinch_.spread =
        std::clamp(pinch_.spread + pinch_.pending, least, std::max(least, MaxPinchSpread()));
    pinch_.pending = 0.f;
    for (int k = 0; k < 2; ++k) {
        if (Contact* c = FindById(pinch_.ids[k])) {
            MoveTo(*c, PinchFinger(k));
        }
    }
}

void Input::EndPinch() {
    for (int k = 0; k < 2; ++k) {
        if (Contact* c = FindById(pinch_.ids[k])) {
            Release(*c, c->touch.position);
        }
    }
    // Cleared last because the loop reads the ids; any pending change is discarded.
    pinch_ = {};
}

// Leaves PinchFinger one pixel of room: at width 1000 the spread is at most 998, and the middle
// can lie from 499 to 500.
float Input::MaxPinchSpread() const {
    return static_cast<float>(screen_.Width()) - 2.f;
}

ScreenPoint Input::PinchFinger(int k) const {
    // Both fingers stay on the screen, so a pinch made near an edge still counts
    // as two fingers inside a view; the spread, not the centre, is what zooms.
    const float half = pinch_.spread * 0.5f;
    const float width = static_cast<float>(screen_.Width());
    float x = pinch_.centre.v.x;
    // At width 1000 and spread 300, a centre at x 100 shifts to 150, putting the fingers at 0 and
    // 300. The test keeps the clamp bounds in order; a spread too wide for the screen uses the
    // centre as it is.
    if (width - 1.f > pinch_.spread) {
        x = std::clamp(x, half, width - 1.f - half);
    }
    return {{x + (k == 0 ? -half : half), pinch_.centre.v.y}};
}

float Input::ReferenceScale() const {
    return screen_.Scale();
}

}  // namespace engine
