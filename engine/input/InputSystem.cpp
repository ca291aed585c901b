/*
 * Feeds the frame's SDL events, from the device queue first and then from the script, through
 * Handle into Input. Window and quit events go to the runtime and the screen instead. Input and
 * this class share one Screen, so a resize affects how positions later in the same queue are
 * converted.
 */
#include "engine/input/InputSystem.h"

#include <cmath>

#include <utility>

namespace engine {

InputSystem::InputSystem(Screen& screen) : screen_(screen), input_(screen) {
    due_.reserve(64);
}

void InputSystem::SetScript(std::shared_ptr<ScriptedInput> script, ScriptMode mode) {
    script_ = std::move(script);
    mode_ = mode;
}

void InputSystem::WaitForEvent(double seconds) {
    // Rounded up: waking early would find the frame not yet due.
    const int ms = static_cast<int>(std::ceil(seconds * 1000.0));
    if (ms > 0) {
        SDL_WaitEventTimeout(nullptr, ms);
    }
}

void InputSystem::PollEvents(Runtime& runtime) {
    input_.BeginFrame();
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            Handle(runtime, event, true);
        }
    }
    if (script_) {
        // Keeps its capacity between frames; clearing it first means no event of an earlier frame
        // is handled again.
        due_.clear();
        script_->TakeDue(runtime.GetTime().UnscaledTotalTime(), screen_, due_);
        for (const SDL_Event& event : due_) {
            Handle(runtime, event, false);
        }
    }
    // Must come after both sources, as it ends a wheel pinch that nothing moved this frame. That
    // release counts as activity, so HadActivity is read afterwards.
    input_.EndFrame();
    if (input_.HadActivity()) {
        runtime.MarkChanged();
    }
}

// Keep in step with the cases of Input::HandleEvent: a type handled there but absent here would
// get past an exclusive script.
bool InputSystem::IsDeviceInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

void InputSystem::Handle(Runtime& runtime, const SDL_Event& event, bool fromDevice) {
    if (fromDevice && script_ && mode_ == ScriptMode::Exclusive && IsDeviceInput(event)) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            runtime.Quit();
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    runtime.PostFocus(true);
                    runtime.MarkChanged();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // No MarkChanged is needed in this case: CancelAll sets the activity flag, and
                    // PollEvents marks the runtime from it.
                    runtime.PostFocus(false);
                    // Fingers and buttons may be released elsewhere; nothing stays held.
                    input_.CancelAll();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Set before OnResize is raised, so listeners that read the screen find the
                    // new size.
                    screen_.SetWindowSize(event.window.data1, event.window.data2);
                    OnResize.Raise(screen_.WindowWidth(), screen_.WindowHeight());
                    runtime.MarkChanged();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    runtime.MarkChanged();
                    break;
                default:
                    break;
            }
            return;
        default:
            input_.HandleEvent(event);
            return;
    }
}

}  // namespace engine
