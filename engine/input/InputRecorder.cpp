/*
 * Writes a run's touch and key changes as one JSON object per line, and parses such a file into a
 * ScriptedInput. Recording goes from Open through a PollEvents each frame to Finish, with file_
 * deciding whether anything is written. Load is independent of that state and rejects the whole
 * file at the first line it cannot use. Both directions share the name tables below.
 */
#include "engine/input/InputRecorder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <string_view>

namespace engine {
namespace {

// A name's place is its TouchPhase value: PollEvents indexes with the enum and Load casts the
// index back, so the order must follow the enum. Renaming an entry makes existing recordings fail
// to load.
constexpr std::array<std::string_view, 5> kPhases{"began", "moved", "stationary", "ended",
                                                  "cancelled"};
// Ordered by Key value in the same way. A key added to the enum without a name here would get an
// empty one, as the array size follows Key::Count.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kKeys{
    "Escape", "Back", "Space", "Return", "Backspace", "Tab", "Left", "Right",
    "Up",     "Down", "F1",    "F12",    "H",         "P",   "Plus", "Minus"};

}  // namespace

Result<void> InputRecorder::Open(const std::filesystem::path& file) {
    // The new file is opened before reset closes an earlier one. If opening fails, file_ is null
    // and PollEvents and Finish do nothing.
    file_.reset(std::fopen(file.c_str(), "w"));
    if (!file_) {
        return Fail("cannot write " + file.string());
    }
    return {};
}

void InputRecorder::PollEvents(Runtime& runtime) {
    if (!file_) {
        return;
    }
    // Everything written in this call shares one time, so a replay can deliver it together.
    const double t = runtime.GetTime().UnscaledTotalTime();
    for (int i = 0; i < input_.TouchCount(); ++i) {
        const Touch& touch = input_.GetTouch(i);
        if (touch.phase == TouchPhase::Stationary) {
            continue;
        }
        const nlohmann::json line{{"t", t},
                                  {"touch", touch.fingerId},
                                  {"phase", kPhases[static_cast<std::size_t>(touch.phase)]},
                                  {"x", touch.position.v.x},
                                  {"y", touch.position.v.y}};
        // dump() without an indent puts no line breaks in the text, which Load relies on as it
        // reads line by line.
        std::fprintf(file_.get(), "%s\n", line.dump().c_str());
    }
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        // Down comes first, so a key tapped within one frame is recorded as a press followed by
        // its release.
        for (bool down : {true, false}) {
            if (down ? input_.GetKeyDown(key) : input_.GetKeyUp(key)) {
                const nlohmann::json line{
                    {"t", t}, {"key", kKeys[static_cast<std::size_t>(k)]}, {"down", down}};
                std::fprintf(file_.get(), "%s\n", line.dump().c_str());
            }
        }
    }
    // A killed run keeps what it played.
    std::fflush(file_.get());
}

// Closing the file turns later PollEvents and Finish calls into no-ops. A recording that never got
// here has no end line, and Load reports its endTime as -1.
void InputRecorder::Finish(double endTime) {
    if (!file_) {
        return;
    }
    std::fprintf(file_.get(), "%s\n", nlohmann::json{{"end", endTime}}.dump().c_str());
    file_.reset();
}

Result<InputRecorder::Replay> InputRecorder::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return Fail("cannot read " + file.string());
    }
    Replay replay{std::make_shared<ScriptedInput>(), -1.0};
    std::string text;
    int number = 0;
    auto bad = [&] {
        return Fail(file.string() + ":" + std::to_string(number) + ": not a recorded input");
    };
    while (std::getline(in, text)) {
        // Counted before blank lines are skipped, so the number in an error matches the file.
        ++number;
        if (text.empty()) {
            continue;
        }
        // With exceptions off, broken JSON yields a discarded value, which is not an object, so
        // the next test catches it as well.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object()) {
            return bad();
        }
        // Checked before "t", which an end line lacks. Reading goes on afterwards, and a later end
        // line replaces the time.
        if (auto end = line.find("end"); end != line.end() && end->is_number()) {
            replay.endTime = end->get<double>();
            continue;
        }
        auto t = line.find("t");
        if (t == line.end() || !t->is_number()) {
            return bad();
        }
        const double time = t->get<double>();
        if (auto finger = line.find("touch"); finger != line.end()) {
            auto phase = line.find("phase");
            auto x = line.find("x");
            auto y = line.find("y");
            // Types are tested before any get, which would throw on a mismatch.
            if (!finger->is_number_integer() || phase == line.end() || !phase->is_string() ||
                x == line.end() || !x->is_number() || y == line.end() || !y->is_number()) {
                return bad();
            }
            const auto name = phase->get<std::string>();
            const auto it = std::find(kPhases.begin(), kPhases.end(), name);
            const int id = finger->get<int>();
            if (it == kPhases.end() || id < 0 || id > 9) {
                return bad();
            }
            // The index of the name becomes the phase: "ended" is at 3, giving the TouchPhase with
            // value 3.
            replay.script->Touch(time, id, static_cast<TouchPhase>(it - kPhases.begin()),
                                 ScreenPoint{{x->get<float>(), y->get<float>()}});
        } else if (auto key = line.find("key"); key != line.end() && key->is_string()) {
            const auto it = std::find(kKeys.begin(), kKeys.end(), key->get<std::string>());
            auto down = line.find("down");
            if (it == kKeys.end() || down == line.end() || !down->is_boolean()) {
                return bad();
            }
            const Key k = static_cast<Key>(it - kKeys.begin());
            if (down->get<bool>()) {
                replay.script->KeyDown(time, k);
            } else {
                replay.script->KeyUp(time, k);
            }
        } else {
            return bad();
        }
    }
    return replay;
}

}  // namespace engine
