#pragma once
// Counts changes to what a frame would show, in two kinds: ordinary changes
// (input, layout, screens, flights) and decorative ones (looping ornaments:
// spinning rays, confetti, pulses, spinners). Renderers draw ordinary changes
// at once and may draw decorative-only frames at a lower rate. A change is
// decorative while a DecorativeScope is open on this thread of the frame loop.

#include <cstdint>

namespace engine {

class ChangeCounter {
public:
    void Mark() {
        if (decorativeDepth_ > 0) {
            ++decorative_;
        } else {
            ++changes_;
        }
    }
    std::uint64_t Count() const { return changes_; }
    std::uint64_t DecorativeCount() const { return decorative_; }
    bool InDecorative() const { return decorativeDepth_ > 0; }

    // Changes marked while alive count as decorative (nests).
    class DecorativeScope {
    public:
        DecorativeScope(ChangeCounter* counter, bool on) : counter_(on ? counter : nullptr) {
            if (counter_) {
                ++counter_->decorativeDepth_;
            }
        }
        ~DecorativeScope() {
            if (counter_) {
                --counter_->decorativeDepth_;
            }
        }
        DecorativeScope(const DecorativeScope&) = delete;
        DecorativeScope& operator=(const DecorativeScope&) = delete;

    private:
        ChangeCounter* counter_;
    };

private:
    std::uint64_t changes_ = 1;
    std::uint64_t decorative_ = 0;
    int decorativeDepth_ = 0;
};

}  // namespace engine
