#pragma once
// Alpha, interactability and raycast blocking for a whole subtree. Values
// multiply (alpha) or AND (interactable, blocksRaycasts) down the tree; a group
// with ignoreParentGroups starts afresh from its own values.
//   interactable false: graphics below still catch the pointer (the tap is used
//                       up) but no button or toggle below reacts
//   blocksRaycasts false: graphics below are invisible to the pointer, which
//                       passes to whatever lies beneath (or to the world)

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Tweener.h"
#include "engine/ui/TweenSlot.h"

namespace engine {

class Node;

class CanvasGroup : public Behaviour {
public:
    std::shared_ptr<Behaviour> Clone() const override {
        return std::make_shared<CanvasGroup>(*this);
    }

    float Alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    // Unscaled time, linked to the node; replaces a running fade.
    std::shared_ptr<Tweener<float>> FadeTo(float alpha, float duration);
    void KillTweens() { fade_.Kill(); }

    // The cascaded state at `node` (groups on it and its ancestors, enabled ones only).
    struct State {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Cascade(const Node& node);

protected:
    void OnDisable() override { KillTweens(); }

private:
    void Changed();

    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
    TweenSlot fade_;
};

}  // namespace engine
