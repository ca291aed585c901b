#pragma once
// Where the two views stand on the stage: one above the other on a portrait
// canvas (the layout the stage is built with), side by side on a wide one, each
// at the largest 4:3 size that fits between the status bar and the item panel.
// Follows the screen live: when the canvas size changes the frames move and the
// view cameras take their new viewports, so taps keep landing on the picture
// they are drawn over. Main thread, once per frame; cheap when nothing changed.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace engine {
class Canvas;
class RectTransform;
class Screen;
}  // namespace engine

namespace quorvane::ui {

class GameFrame;

class StageLayout : public engine::Behaviour {
public:
    struct Bands {
        float bottom = 0.f;  // canvas y where the views' band begins (above the panel)
        float top = 0.f;     // canvas y where it ends (below the status bar)
        float gap = 0.f;     // between the views and from the band's edges
    };
    struct Placement {
        engine::Vec2 size;             // of each view
        engine::Vec2 bottomAt, topAt;  // bottom-centre anchored positions
        engine::Vec2 gapSize, gapAt;
    };
    // Side by side: the top view on the left, as one reads an original then its copy.
    static Placement Wide(engine::Vec2 canvasSize, Bands bands);

    const engine::Screen* screen = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* frameBottom = nullptr;
    engine::RectTransform* frameTop = nullptr;
    engine::RectTransform* gapStrip = nullptr;
    engine::Ref<engine::Camera> cameraBottom, cameraTop;
    GameFrame* gameFrameBottom = nullptr;
    GameFrame* gameFrameTop = nullptr;
    Bands bands;
    // The portrait placement, as built.
    Placement tall;

    // Applies the placement for the screen's canvas now (also done each frame).
    void Apply();

protected:
    void Start() override;
    void Update() override;

private:
    void Place(const Placement& p);

    engine::Vec2 applied_{0.f, 0.f};
};

}  // namespace quorvane::ui
