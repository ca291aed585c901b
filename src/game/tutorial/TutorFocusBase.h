#pragma once
// A spotlight's animated material parameters: "_Position" (circle centre, −1
// to 1 across the covered area), "_Radius" (tenths of the area's half-width;
// 30 clears it all), "_Aspect" (height ÷ width of the area) and
// "_SmoothStep". Moves and radius changes take 0.3 s, cancel a running one and
// call their completion at the end; disabling the spotlight cancels (without
// the completion). Derived classes draw the parameters (Apply).

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace quorvane {

class TutorFocusBase : public engine::Behaviour {
public:
    static constexpr float kMoveSeconds = 0.3f;

    float defRadius = 3.5f;
    engine::Vec2 newPos{};
    engine::Vec2 curPos{};
    float newRadius = 4.5f;

    void SetAspect(float aspect);
    void SetRadius(float radius);
    void SetPosition(engine::Vec2 position);
    // Animates centre and radius together.
    void Move(engine::Vec2 position, float radius, std::function<void()> complete);
    void ChangeRadius(float radius, std::function<void()> complete);
    void Kill();

    engine::Vec2 Position() const { return _position; }
    float Radius() const { return _radius; }
    float Aspect() const { return _aspect; }
    bool Animating() const;

protected:
    void Awake() override;
    void OnDisable() override;
    // Lays the drawing out for the current parameters.
    virtual void Apply() = 0;

    engine::Vec2 _position{};
    float _radius = 3.5f;
    float _aspect = 1.f;
    float _smoothStep = 0.1f;

private:
    void Run(std::shared_ptr<engine::Sequence> s, std::function<void()> complete);

    std::shared_ptr<engine::Sequence> seq;
};

}  // namespace quorvane
