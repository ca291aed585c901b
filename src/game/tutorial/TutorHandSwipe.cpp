/*
 * Shows the zoom gesture by switching two hand nodes on and off in turn at one world point. A
 * single looped sequence, made of a pause and a callback, does the swapping. The root's scale
 * follows the zoom inversely, while each frame's own scale sets its height. Stop runs before each
 * new show and on disabling, so at most one loop and one subscription exist.
 */
#include "src/game/tutorial/TutorHandSwipe.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/tutorial/TutorHandClick.h"

namespace quorvane {
namespace {

engine::Node& Frame(engine::Node& parent, const char* name, const engine::UiSprite& sprite,
                    float handHeight) {
    engine::Node& node = parent.AddChild(name);
    auto& r = node.AddBehaviour<engine::SpriteRenderer>(sprite.texture);
    r.SetSourceRect(sprite.SourceRect());
    r.SetPixelsPerUnit(1.f);
    // The fingertips sit on the point.
    r.SetPivot({0.45f, 0.9f});
    r.SetSortingOrder(TutorHandClick::kSortingOrder + 1);
    // A 240-pixel frame with handHeight 120 is scaled by 0.5; without a sprite the scale comes out
    // as 1.
    float px = sprite ? sprite.SourceRect().height : handHeight;
    node.SetLocalScale({handHeight / px, handHeight / px});
    return node;
}

}  // namespace

void TutorHandSwipe::Build(const engine::UiSprite& closed, const engine::UiSprite& spread,
                           float handHeight) {
    hand0 = &Frame(GetNode(), "Hand0", closed, handHeight);
    hand1 = &Frame(GetNode(), "Hand1", spread, handHeight);
}

void TutorHandSwipe::ShowAnim(engine::Vec3 worldPos, IZoomInfo* zoomInfo) {
    Stop();
    engine::Node& node = GetNode();
    node.SetActive(true);
    node.SetWorldPosition(worldPos);
    node.SetLocalScale({1.f, 1.f});
    mZoomInfo = zoomInfo;
    if (mZoomInfo) {
        mZoomInfo->AddOnZoomChangedEvent(this, [this](float zoom) {
            if (zoom > 0.f) {
                GetNode().SetLocalScale({1.f / zoom, 1.f / zoom});
            }
        });
    }
    if (!hand0 || !hand1) {
        return;
    }
    // The loop starts with exactly one frame on. The callback keeps it so, because it reads hand0
    // and gives the two frames opposite states.
    hand0->SetActive(true);
    hand1->SetActive(false);
    auto s = GetRuntime().Tweens().CreateSequence();
    s->SetUpdate(true).SetLink(node);
    // Each loop is one swap, so closed, spread and closed again takes two loops, 0.6 s.
    s->AppendInterval(kSwapSeconds);
    s->AppendCallback([this] {
        bool first = hand0->ActiveSelf();
        hand0->SetActive(!first);
        hand1->SetActive(first);
    });
    s->SetLoops(-1, engine::LoopType::Restart);
    mSeq = s;
}

int TutorHandSwipe::ShownFrame() const {
    // Reads the frame's own flag, which Hide leaves alone; before Build the answer is 0.
    return hand1 && hand1->ActiveSelf() ? 1 : 0;
}

void TutorHandSwipe::Hide() {
    GetNode().SetActive(false);
}

void TutorHandSwipe::Stop() {
    if (auto s = std::exchange(mSeq, nullptr)) {
        s->Kill(false);
    }
    if (mZoomInfo) {
        mZoomInfo->RemoveOnZoomChangedEvent(this);
        mZoomInfo = nullptr;
    }
}

void TutorHandSwipe::OnDisable() {
    Stop();
}

}  // namespace quorvane
