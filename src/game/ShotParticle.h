#pragma once
// One flight of a found difference to its slot in the item panel, on the
// overlay canvas (positions in canvas units). Fly(): transparent at the start,
// fades in over kFadeSeconds; then every trail part moves to the end over
// kFlySeconds (sine ease-in), turning kTurnDegrees, and hides on arrival; the
// parts are drawn farthest from the end first. When all have arrived the
// completion runs once and the flight destroys itself. A flight destroyed
// before that (its level gone) never calls back.
//
// Interaction feedback: its tweens run at the full frame rate, never the
// decorative one.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiSprite.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace quorvane::game {

class ShotParticle final : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kFlyDelay = 0.01f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kTurnDegrees = -210.f;
    // From launch to the completion.
    static constexpr float kTotalSeconds = kFadeSeconds + kFlyDelay + kFlySeconds;

    // The trail, each part a child rect placed about the flight's centre.
    std::vector<engine::RectTransform*> particles;
    engine::CanvasGroup* mCG = nullptr;
    engine::RectTransform* mRt = nullptr;

    // A plain flight of `size` canvas units: a glow with sparks trailing behind it
    // (missing pictures draw as flat colours).
    void Build(const engine::UiSprite& glow, const engine::UiSprite& spark, float size);
    // `scale` uniformly scales the whole flight (the zoom of the view it leaves).
    void Fly(engine::Vec2 start, engine::Vec2 end, float scale, std::function<void()> complete);
    bool Flying() const { return mFlySeq != nullptr || mShowSeq != nullptr; }
    // Stops the flight where it is, without calling back, and destroys it.
    void Cancel();

protected:
    void OnDestroy() override;

private:
    void StartFlight(engine::Vec2 start, engine::Vec2 end, float scale);
    void Kill();

    std::shared_ptr<engine::Tween> mShowSeq;
    std::shared_ptr<engine::Sequence> mFlySeq;
    std::function<void()> complete_;
};

}  // namespace quorvane::game
