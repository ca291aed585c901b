#pragma once
// The desktop's stand-in for a vibration motor: a short shake of the views.
// Each target node (a camera's rig) is nudged back and forth by a fraction of
// its camera's visible half-height, every frame, for the vibration's length;
// only the nudge is added and taken back, so whatever else moves the node
// (pan, zoom) is untouched. A new shake while one runs extends it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace quorvane::audio {

class ScreenShake final : public engine::Behaviour {
public:
    explicit ScreenShake(float amplitude = 0.012f) : amplitude_(amplitude) {}

    // `node` moves; its offset is `amplitude` × the camera's orthographic size.
    void AddTarget(engine::Node& node, engine::Camera& camera);
    void Shake(int milliseconds);
    bool Shaking() const { return remaining_ > 0.f; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Target {
        engine::Ref<engine::Node> node;
        engine::Ref<engine::Camera> camera;
        engine::Vec2 applied{};
    };
    void Apply(bool settle);

    float amplitude_;
    float remaining_ = 0.f;
    int frame_ = 0;
    std::vector<Target> targets_;
};

}  // namespace quorvane::audio
