#pragma once
// The zoom gesture drawn in the picture: two frames of a hand (fingers closed,
// fingers spread) swapped every 0.3 s until hidden. Keeps its size on screen
// as the view zooms.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiSprite.h"
#include "src/game/IZoomInfo.h"

namespace quorvane {

class TutorHandSwipe final : public engine::Behaviour {
public:
    static constexpr float kSwapSeconds = 0.3f;

    engine::Node* hand0 = nullptr;
    engine::Node* hand1 = nullptr;

    void Build(const engine::UiSprite& closed, const engine::UiSprite& spread, float handHeight);
    void ShowAnim(engine::Vec3 worldPos, IZoomInfo* zoomInfo = nullptr);
    void Hide();
    // Which frame shows (0 or 1).
    int ShownFrame() const;

protected:
    void OnDisable() override;

private:
    void Stop();

    IZoomInfo* mZoomInfo = nullptr;
    std::shared_ptr<engine::Sequence> mSeq;
};

}  // namespace quorvane
