/*
 * Stores a subtree's alpha, interactable and raycast settings, reports real changes to the
 * runtime, and works out the combined state at a node. The setters compare first and then go
 * through Changed(), so setting the same value again costs nothing. FadeTo animates through
 * SetAlpha, so its steps get the same clamping and change report.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

void CanvasGroup::Changed() {
    // A disabled or inactive group still stores the new value but reports nothing, since Cascade
    // skips such groups.
    if (IsActiveAndEnabled()) {
        GetRuntime().MarkChanged();
    }
}

void CanvasGroup::SetAlpha(float a) {
    a = std::clamp(a, 0.f, 1.f);
    if (a != alpha_) {
        alpha_ = a;
        Changed();
    }
}

void CanvasGroup::SetInteractable(bool on) {
    if (on != interactable_) {
        interactable_ = on;
        Changed();
    }
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (on != blocksRaycasts_) {
        blocksRaycasts_ = on;
        Changed();
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on != ignoreParentGroups_) {
        ignoreParentGroups_ = on;
        Changed();
    }
}

std::shared_ptr<Tweener<float>> CanvasGroup::FadeTo(float alpha, float duration) {
    auto t = GetRuntime().Tweens().To<float>([this] { return alpha_; },
                                             [this](float a) { SetAlpha(a); }, alpha, duration);
    t->SetLink(GetNode()).SetUpdate(true).SetEase(Ease::Linear);
    return fade_.Start(t);
}

CanvasGroup::State CanvasGroup::Cascade(const Node& node) {
    State s;
    // Walks from the node up to the root: alpha 0.5 here and 0.5 on a parent give 0.25.
    for (const Node* n = &node; n; n = n->Parent()) {
        bool stop = false;
        for (const auto& b : n->Behaviours()) {
            auto* g = dynamic_cast<const CanvasGroup*>(b.get());
            if (!g || !g->IsActiveAndEnabled()) {
                continue;
            }
            s.alpha *= g->alpha_;
            s.interactable = s.interactable && g->interactable_;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts_;
            // Acted on only after the inner loop, so other groups on this same node still count
            // whatever their order; just the ancestors are left out.
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop) {
            break;
        }
    }
    return s;
}

}  // namespace engine
