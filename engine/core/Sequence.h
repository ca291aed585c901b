#pragma once
// A timeline of tweens and callbacks played as one tween. Append places an item
// after everything so far, Join at the start of the last appended item, Insert
// at an absolute time. Items must not be started or nested elsewhere.

#include <vector>

#include "engine/core/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    Sequence() : Tween(0.f) { SetEase(Ease::Linear); }

    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atSeconds, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);

protected:
    void ApplyProgress(float linear, int round) override;
    void OnNewRound() override;

private:
    struct Item {
        float start = 0.f;
        TweenPtr tween;  // null for a callback
        Callback callback;
    };

    void Place(float start, const TweenPtr& tween);
    void Grow(float end);

    std::vector<Item> items_;
    float lastAppendStart_ = 0.f;
    float prevTime_ = -1.f;  // before the start, so callbacks at 0 fire on the first pass
};

}  // namespace engine
