/*
 * Builds a small trail of images and flies it in two stages. Fly stores the completion and fades
 * the canvas group in; the end of the fade calls StartFlight, which moves and turns the parts in
 * one sequence. `mShowSeq` and `mFlySeq` hold the stage that is running, and Flying reads both.
 * The end of the second stage hands over the completion and destroys the node, while Cancel and
 * OnDestroy stop both stages and drop it. Build comes before Fly, since it supplies the rect, the
 * group and the parts.
 */
#include "src/game/ShotParticle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace quorvane::game {
namespace {

// Sparks behind the glow (offsets in flight sizes, size as a share of it): they
// start spread and close in on the slot, the farther ones faster.
struct Spark {
    engine::Vec2 offset;
    float size;
};
constexpr Spark kSparks[] = {{{-0.42f, 0.30f}, 0.34f},
                             {{0.38f, -0.34f}, 0.3f},
                             {{-0.30f, -0.44f}, 0.24f},
                             {{0.46f, 0.40f}, 0.22f},
                             {{0.0f, 0.56f}, 0.2f}};

// Anchors and pivot are all at the middle, so `at` is the offset between the part's centre and the
// flight's. The colour is set with or without a sprite. Raycasts are off so the trail does not
// take presses meant for what lies below.
engine::RectTransform& Part(engine::Node& parent, const char* name, engine::Vec2 size,
                            engine::Vec2 at, const engine::UiSprite& sprite,
                            engine::Color fallback) {
    engine::Node& node = parent.AddChild(name);
    auto& rt = node.AddBehaviour<engine::RectTransform>();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    auto& image = node.AddBehaviour<engine::Image>();
    if (sprite) {
        image.SetSprite(sprite);
    }
    image.SetColor(fallback);
    image.SetRaycastTarget(false);
    return rt;
}

}  // namespace

void ShotParticle::Build(const engine::UiSprite& glow, const engine::UiSprite& spark, float size) {
    engine::Node& node = GetNode();
    mRt = engine::RectTransform::Of(node);
    if (!mRt) {
        mRt = &node.AddBehaviour<engine::RectTransform>();
    }
    // Anchoring to the parent's (0, 0) corner makes the start given to Fly a position measured
    // from that corner, and the centred pivot puts the flight's middle on it.
    mRt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    mRt->SetPivot({0.5f, 0.5f});
    mRt->SetSizeDelta({size, size});
    mCG = &node.AddBehaviour<engine::CanvasGroup>();
    mCG->SetInteractable(false);
    mCG->SetBlocksRaycasts(false);
    // Warm gold sparks, a white-hot core.
    constexpr engine::Color kSparkColor = engine::Color::Hex(0xffd24a);
    for (const Spark& s : kSparks) {
        particles.push_back(&Part(node, "Spark", {size * s.size, size * s.size},
                                  {s.offset.x * size, s.offset.y * size}, spark, kSparkColor));
    }
    particles.push_back(&Part(node, "Glow", {size, size}, {}, glow, engine::Color::Hex(0xfff4c2)));
}

void ShotParticle::Fly(engine::Vec2 start, engine::Vec2 end, float scale,
                       std::function<void()> complete) {
    // A flight already running is stopped first. Its completion is then replaced without being
    // called.
    Kill();
    complete_ = std::move(complete);
    // StartFlight divides by the scale, so zero, negative, infinite and NaN values are replaced
    // with 1.
    if (!std::isfinite(scale) || scale <= 0.f) {
        scale = 1.f;
    }
    engine::Node& node = GetNode();
    node.SetLocalScale({scale, scale});
    if (mRt) {
        mRt->SetAnchoredPosition(start);
    }
    // Without a canvas group there is nothing to fade, so the flight starts at once.
    if (!mCG) {
        StartFlight(start, end, scale);
        return;
    }
    mCG->SetAlpha(0.f);
    auto fade = engine::UiTweens::Alpha(*mCG, 1.f, kFadeSeconds);
    fade->SetEase(engine::Ease::Linear);
    fade->OnComplete([this, start, end, scale] {
        mShowSeq.reset();
        StartFlight(start, end, scale);
    });
    mShowSeq = fade;
}

void ShotParticle::StartFlight(engine::Vec2 start, engine::Vec2 end, float scale) {
    // The end in the flight's own units: it is scaled about its centre at `start`.
    const engine::Vec2 target{(end.x - start.x) / scale, (end.y - start.y) / scale};
    auto distance = [&](const engine::RectTransform* rt) {
        engine::Vec2 p = rt->AnchoredPosition();
        return std::hypot(p.x - target.x, p.y - target.y);
    };
    // Sorts a copy, so `particles` keeps its build order. The sort is stable: parts at equal
    // distance stay in that order.
    std::vector<engine::RectTransform*> order = particles;
    std::stable_sort(order.begin(), order.end(),
                     [&](auto* a, auto* b) { return distance(a) > distance(b); });
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    seq->AppendInterval(kFlyDelay);
    bool first = true;
    for (std::size_t i = 0; i < order.size(); ++i) {
        engine::RectTransform* rt = order[i];
        // Farthest first in drawing order too: the nearest part stays on top.
        rt->GetNode().SetSiblingIndex(i);
        auto move = engine::UiTweens::AnchoredPosition(*rt, target, kFlySeconds);
        move->SetEase(engine::Ease::InSine);
        move->OnComplete([ref = engine::NodeRef(rt->GetNode())] {
            if (engine::Node* n = ref.Get()) {
                n->SetActive(false);
            }
        });
        auto turn = engine::UiTweens::Rotation(rt->GetNode(), kTurnDegrees, kFlySeconds);
        turn->SetEase(engine::Ease::Linear);
        // The first move is appended after the delay and the rest join it, so the parts fly
        // together. Appending each one would play them in turn and outlast `kTotalSeconds`.
        if (first) {
            seq->Append(move);
            first = false;
        } else {
            seq->Join(move);
        }
        seq->Join(turn);
    }
    seq->OnComplete([this] {
        mFlySeq.reset();
        // The exchange empties `complete_` before the call, so the completion cannot be run a
        // second time.
        if (auto done = std::exchange(complete_, nullptr)) {
            done();
        }
        GetNode().Destroy();
    });
    mFlySeq = seq;
}

// Stops both stages but leaves `complete_` alone; each caller decides what becomes of it.
void ShotParticle::Kill() {
    // The cast gives both entries the type Tween*, which the braced list needs to deduce its
    // element type.
    for (auto* t : {mShowSeq.get(), static_cast<engine::Tween*>(mFlySeq.get())}) {
        if (t) {
            t->Kill();
        }
    }
    mShowSeq.reset();
    mFlySeq.reset();
}

void ShotParticle::Cancel() {
    Kill();
    complete_ = nullptr;
    GetNode().Destroy();
}

void ShotParticle::OnDestroy() {
    Kill();
    complete_ = nullptr;
}

}  // namespace quorvane::game
