#pragma once
// Stand-in for the scene bundle loader until downloads land: every level's
// scene is opened from the packaged bundles ("bundles/crimescenes/<scene>" in
// the streaming assets), checked against its manifest.

#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/render/TextureCache.h"
#include "src/services/IDLCLoader.h"

class PackagedSceneLoaderStandIn final : public engine::Behaviour, public quorvane::IDLCLoader {
public:
    PackagedSceneLoaderStandIn(std::filesystem::path streamingAssets, engine::TextureCache* cache)
        : folder_(std::move(streamingAssets) / "bundles" / "crimescenes"), cache_(cache) {}

    void CheckNeedLoadSceneLogic(int level, std::function<void()> complete) override;
    void LoadScene(const LevelDiff& levelDiff,
                   std::function<void(std::shared_ptr<const SceneTemplate>)> complete) override;

private:
    std::filesystem::path folder_;
    engine::TextureCache* cache_;
};
