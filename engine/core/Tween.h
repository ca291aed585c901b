#pragma once
// A value animated over time. Position in time runs: delay, then `loops`
// rounds of `duration` each (yoyo rounds run backwards). Tweens are created by
// a TweenManager, which advances them once per frame after tasks; a tween
// nested in a Sequence is driven by that sequence instead.
//
// Callbacks may kill or create tweens; the manager defers list changes to the
// end of its pass.

#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Ease.h"

namespace engine {

class Node;
class Sequence;
class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease, float overshoot = 1.70158f);
    Tween& SetDelay(float seconds);
    // loops: number of rounds, -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled time keeps running while the game's time scale is 0 (paused game, open popup).
    Tween& SetUpdate(bool unscaledTime);
    // Killed (without completing) once the node is destroyed.
    Tween& SetLink(const Node& node);
    Tween& SetAutoKill(bool autoKill);
    // Ornament (looping rays, pulses): what it changes may be drawn at a lower rate.
    Tween& SetDecorative(bool on);
    Tween& OnStart(Callback cb);
    Tween& OnUpdate(Callback cb);
    Tween& OnComplete(Callback cb);
    Tween& OnKill(Callback cb);

    // Stops the tween; with `complete` it first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (OnComplete fires); killed too when auto-kill is on.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool UsesUnscaledTime() const { return unscaled_; }
    bool IsDecorative() const { return decorative_; }
    float Duration() const { return duration_; }
    float Delay() const { return delay_; }
    // Delay plus every round; infinity for endless loops.
    float FullDuration() const;
    float Elapsed() const { return elapsed_; }

    // Driving, for TweenManager and Sequence: advance by dt, or jump to a time (delay included).
    void Advance(float dt);
    void Goto(float time);

protected:
    explicit Tween(float duration) : duration_(duration < 0.f ? 0.f : duration) {}
    // Captures start values the first time the tween passes its delay.
    virtual void OnFirstStart() {}
    // linear: 0..1 position within the round (already reversed for yoyo); round: 0-based.
    virtual void ApplyProgress(float linear, int round) = 0;
    // Called when a restart loop begins a new round.
    virtual void OnNewRound() {}

    float EasedProgress(float linear) const { return Evaluate(ease_, linear, overshoot_); }
    LoopType GetLoopType() const { return loopType_; }
    int Loops() const { return loops_; }
    void ResetCompletion() { completed_ = false; }

private:
    friend class Sequence;
    friend class TweenManager;

    float duration_;
    float delay_ = 0.f;
    float elapsed_ = 0.f;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = 1.70158f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    int lastRound_ = -1;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool decorative_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool fresh_ = true;  // first manager pass applies the start without advancing time
    bool nested_ = false;
    bool hasLink_ = false;
    std::weak_ptr<const Node> link_;
    Callback onStart_, onUpdate_, onComplete_, onKill_;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
