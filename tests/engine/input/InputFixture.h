#pragma once
// A headless runtime with an InputSystem fed by a script, stepped at 60 fps of
// virtual time, and a log of what Input showed after each frame's events stage.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace input_test {

using engine::ScreenPoint;
using engine::TouchPhase;

inline ScreenPoint P(float x, float y) {
    return {{x, y}};
}

struct FrameRecord {
    std::vector<engine::Touch> touches;
    std::vector<engine::PointerEvent> pointers;
};

class InputFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    InputFixture() {
        screen.SetWindowSize(540, 960);  // exactly 9:16: screen = window, y flipped
        runtime.AddSystem(system);
        system.SetScript(script);
    }

    engine::Input& In() { return system.GetInput(); }

    // Steps `frames` frames and records each one.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(kDt);
            FrameRecord r;
            for (int t = 0; t < In().TouchCount(); ++t) {
                r.touches.push_back(In().GetTouch(t));
            }
            auto events = In().PointerEvents();
            r.pointers.assign(events.begin(), events.end());
            frames_.push_back(std::move(r));
        }
    }

    // Phases of one finger id over the recorded frames, skipping frames without it.
    std::vector<TouchPhase> Phases(int fingerId) const {
        std::vector<TouchPhase> out;
        for (const auto& f : frames_) {
            for (const auto& t : f.touches) {
                if (t.fingerId == fingerId) {
                    out.push_back(t.phase);
                }
            }
        }
        return out;
    }

    std::vector<engine::PointerPhase> PointerPhases() const {
        std::vector<engine::PointerPhase> out;
        for (const auto& f : frames_) {
            for (const auto& p : f.pointers) {
                out.push_back(p.phase);
            }
        }
        return out;
    }

    // Collapses runs of the same phase: Began, Stationary, Stationary, Ended → Began, Stationary,
    // Ended.
    static std::vector<TouchPhase> Runs(const std::vector<TouchPhase>& phases) {
        std::vector<TouchPhase> out;
        for (auto p : phases) {
            if (out.empty() || out.back() != p) {
                out.push_back(p);
            }
        }
        return out;
    }

    engine::Screen screen;
    engine::Runtime runtime{engine::RuntimeDef{.targetFrameRate = 60, .headless = true}};
    engine::InputSystem system{screen};
    std::shared_ptr<engine::ScriptedInput> script = std::make_shared<engine::ScriptedInput>();
    std::vector<FrameRecord> frames_;
};

}  // namespace input_test
