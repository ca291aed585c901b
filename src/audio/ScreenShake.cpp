/*
 * Shakes nodes by keeping, per target, the offset already applied and moving the node only by the
 * difference to the next one. Shake sets the time left, Update counts it down in unscaled time,
 * and the last Apply returns every offset to zero.
 */
#include "src/audio/ScreenShake.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "src/data/AccessibilitySettings.h"

namespace quorvane::audio {

void ScreenShake::AddTarget(engine::Node& node, engine::Camera& camera) {
    targets_.push_back({engine::Ref<engine::Node>(node), engine::Ref<engine::Camera>(camera), {}});
}

void ScreenShake::Shake(int milliseconds) {
    if (AccessibilitySettings::ReducedMotion()) {
        return;
    }
    // The longer time wins, they don't add up: 50 ms asked with 0.3 s left keeps 0.3 s.
    remaining_ = std::max(remaining_, static_cast<float>(milliseconds) / 1000.f);
}

void ScreenShake::Update() {
    if (remaining_ <= 0.f) {
        return;
    }
    remaining_ -= GetRuntime().GetTime().UnscaledDeltaTime();
    ++frame_;
    Apply(remaining_ <= 0.f);
}

void ScreenShake::OnDisable() {
    // Updates stop while disabled, so the offset is taken back here.
    remaining_ = 0.f;
    Apply(true);
}

void ScreenShake::Apply(bool settle) {
    // Alternating sides, a little diagonal, so even a two-frame shake reads as one.
    const float side = (frame_ % 2 == 0) ? 1.f : -1.f;
    for (Target& t : targets_) {
        engine::Node* node = t.node.Get();
        if (!node) {
            continue;
        }
        engine::Vec2 next{};
        if (!settle) {
            const engine::Camera* cam = t.camera.Get();
            const float size = cam ? cam->OrthographicSize() : 0.f;
            next = {side * amplitude_ * size, 0.5f * side * amplitude_ * size};
        }
        engine::Vec3 p = node->LocalPosition();
        // Going from +0.06 to -0.06 moves the node by -0.12.
        p.x += next.x - t.applied.x;
        p.y += next.y - t.applied.y;
        node->SetLocalPosition(p);
        t.applied = next;
    }
    if (settle) {
        std::erase_if(targets_, [](const Target& t) { return !t.node; });
    }
}

}  // namespace quorvane::audio
