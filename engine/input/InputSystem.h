#pragma once
// The runtime's input stage. Each frame (events stage) it starts a new Input
// frame, reads SDL's event queue and/or the scripted events due now, and
// translates them: input events into touches, mouse, keys and pointer events;
// focus changes to Runtime::PostFocus; quit to Runtime::Quit; window size
// changes to Screen::SetWindowSize and OnResize. Input marks the runtime changed
// so a skipping renderer draws the frame.
//
// SDL is only polled when its event subsystem is initialised (the window owner
// does that), so tests can run on scripted input alone.

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

enum class ScriptMode {
    Exclusive,  // device input is dropped; window and quit events still count
    Mixed,      // device and scripted input both count
};

class InputSystem : public IRuntimeSystem {
public:
    explicit InputSystem(Screen& screen);

    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }

    // Null stops scripting.
    void SetScript(std::shared_ptr<ScriptedInput> script, ScriptMode mode = ScriptMode::Exclusive);
    const std::shared_ptr<ScriptedInput>& Script() const { return script_; }

    // Window size in pixels after a change.
    Event<int, int> OnResize;

    void PollEvents(Runtime& runtime) override;
    // Blocks until an event is queued or `seconds` have passed (the event stays queued).
    static void WaitForEvent(double seconds);

private:
    void Handle(Runtime& runtime, const SDL_Event& event, bool fromDevice);
    static bool IsDeviceInput(const SDL_Event& event);

    Screen& screen_;
    Input input_;
    std::shared_ptr<ScriptedInput> script_;
    ScriptMode mode_ = ScriptMode::Exclusive;
    std::vector<SDL_Event> due_;
};

}  // namespace engine
