#pragma once
// Keeps every touch and key of a run as JSON lines, and turns such a file back
// into a script, so a run can be played again exactly:
//   {"t":12.35,"touch":0,"phase":"began","x":540.0,"y":820.5}
//   {"t":13.01,"key":"Escape","down":true}
//   {"end":95.2}
// t is the runtime's unscaled time of the frame that saw the input; positions are
// screen points. Add the recorder after the InputSystem so it sees the frame's input.
// Headless runs are deterministic, so the same seed, data and recording give the
// same frames; a recording made in a window replays to within a frame.

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Error.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

class InputRecorder final : public IRuntimeSystem {
public:
    explicit InputRecorder(const Input& input) : input_(input) {}
    // Starts a new recording in `file` (replacing it).
    Result<void> Open(const std::filesystem::path& file);

    void PollEvents(Runtime& runtime) override;
    // Writes the end line (the run's last time) and closes the file.
    void Finish(double endTime);

    struct Replay {
        std::shared_ptr<ScriptedInput> script;
        double endTime = -1.0;  // the recorded run's last time; -1: not recorded
    };
    // Fails on a missing file or a malformed line (named by number).
    static Result<Replay> Load(const std::filesystem::path& file);

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    const Input& input_;
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace engine
