#pragma once
// Frees the decoded pixels of pictures nobody shows. Every `intervalSeconds` of unscaled
// time it walks the active nodes for the textures their Images and SpriteRenderers show,
// and releases each deferred picture of the cache that was already decoded at the walk
// before and shown at neither, so a screen hidden for a moment keeps its pictures. A
// released picture decodes again, to the same pixels, when it is next drawn.
// Cost: one walk of the node tree (a dynamic_cast per behaviour) per interval. Main thread.

#include <cstddef>
#include <unordered_set>

#include "engine/core/Runtime.h"
#include "engine/render/TextureCache.h"

namespace engine {

struct PictureReleaserDef {
    float intervalSeconds = 1.f;
};

class PictureReleaser final : public IRuntimeSystem {
public:
    explicit PictureReleaser(TextureCache& cache, PictureReleaserDef def = {})
        : cache_(cache), def_(def) {}

    // Add after the render system: a frame is drawn before its hidden pictures go.
    void Render(Runtime& runtime) override;

    // One walk now, by the rule above; returns how many pictures were released.
    std::size_t Sweep(Runtime& runtime);
    // Releases every picture not shown at this moment (between two screens, when the
    // previous one is known to be gone for a while).
    std::size_t ReleaseUnshown(Runtime& runtime);

private:
    void CollectShown(Runtime& runtime);

    TextureCache& cache_;
    PictureReleaserDef def_;
    double nextSweep_ = -1.0;
    std::unordered_set<const Texture*> shown_;
    std::unordered_set<const Texture*> shownBefore_;
    std::unordered_set<const Texture*> loadedNow_;
    std::unordered_set<const Texture*> loadedBefore_;
};

}  // namespace engine
