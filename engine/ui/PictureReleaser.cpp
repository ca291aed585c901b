/*
 * Frees cached pictures that no Image or SpriteRenderer under the root uses, at a set interval or
 * on request. Both ways collect the textures in use, let the cache ask about its pictures one at a
 * time, then keep the results as the "before" sets for the next sweep.
 */
#include "engine/ui/PictureReleaser.h"

#include <malloc.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

void PictureReleaser::Render(Runtime& runtime) {
    const double now = runtime.GetTime().UnscaledTotalTime();
    // The first call only starts the clock.
    if (nextSweep_ < 0.0) {
        nextSweep_ = now + def_.intervalSeconds;
        return;
    }
    if (now >= nextSweep_) {
        nextSweep_ = now + def_.intervalSeconds;
        Sweep(runtime);
    }
}

void PictureReleaser::CollectShown(Runtime& runtime) {
    shown_.clear();
    std::vector<Image*> images;
    runtime.Root().GetBehavioursInChildren(images);
    for (const Image* image : images) {
        if (const Texture* t = image->Sprite().texture.get()) {
            shown_.insert(t);
        }
    }
    std::vector<SpriteRenderer*> sprites;
    runtime.Root().GetBehavioursInChildren(sprites);
    for (const SpriteRenderer* sprite : sprites) {
        if (const Texture* t = sprite->GetTexture().get()) {
            shown_.insert(t);
        }
    }
}

std::size_t PictureReleaser::Sweep(Runtime& runtime) {
    CollectShown(runtime);
    loadedNow_.clear();
    const std::size_t freed = cache_.ReleaseDeferred([this](const Texture& t) {
        // A picture goes only if it was already loaded at the last pass and shown at neither. One
        // shown at sweep 2 and hidden by sweep 3 survives until sweep 4.
        const bool keep =
            shown_.contains(&t) || shownBefore_.contains(&t) || !loadedBefore_.contains(&t);
        if (keep) {
            loadedNow_.insert(&t);
        }
        return keep;
    });
    // Swapped only after the release, whose test still reads the old sets.
    shownBefore_.swap(shown_);
    loadedBefore_.swap(loadedNow_);
    if (freed > 0) {
        // Pictures of a few hundred kilobytes come from the heap, whose freed pages stay
        // with the process until handed back.
        malloc_trim(0);
    }
    return freed;
}

std::size_t PictureReleaser::ReleaseUnshown(Runtime& runtime) {
    CollectShown(runtime);
    loadedNow_.clear();
    const std::size_t freed = cache_.ReleaseDeferred([this](const Texture& t) {
        // No grace period here: a picture just loaded but not yet shown goes too.
        const bool keep = shown_.contains(&t);
        if (keep) {
            loadedNow_.insert(&t);
        }
        return keep;
    });
    shownBefore_.swap(shown_);
    loadedBefore_.swap(loadedNow_);
    return freed;
}

}  // namespace engine
