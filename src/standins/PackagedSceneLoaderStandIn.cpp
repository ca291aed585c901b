/*
 * Opens a level's scene from a bundle on disk in one synchronous pass: check the name, read the
 * manifest, open the bundle against it, then build the scene. A failing step logs its reason and
 * leaves the result null.
 */
#include "src/standins/PackagedSceneLoaderStandIn.h"

#include <regex>

#include "engine/bundle/Bundle.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Log.h"

void PackagedSceneLoaderStandIn::CheckNeedLoadSceneLogic(int, std::function<void()> complete) {
    if (complete) {
        complete();
    }
}

void PackagedSceneLoaderStandIn::LoadScene(
    const LevelDiff& levelDiff,
    std::function<void(std::shared_ptr<const SceneTemplate>)> complete) {
    const std::string& name = levelDiff.GetSceneName();
    // Scene names come from the level table and become file names.
    static const std::regex kAllowed("[a-z0-9_-]{1,64}");
    std::shared_ptr<const SceneTemplate> scene;
    // The whole name must match, so dots and slashes can't lead the path out of the folder: "../x"
    // is refused, and so is "Park" for its capital letter.
    if (!std::regex_match(name, kAllowed)) {
        engine::Log::Error("[PackagedSceneLoader] scene name \"{}\" refused", name);
    } else {
        auto path = folder_ / name;
        auto manifest = engine::Manifest::ReadFile(engine::Manifest::PathFor(path));
        // A manifest error is carried over into the bundle result, so the branch below reports
        // both kinds of failure.
        auto bundle = manifest ? engine::Bundle::OpenVerified(path, *manifest)
                               : engine::Result<engine::Bundle>(std::unexpected(manifest.error()));
        if (!bundle) {
            engine::Log::Error("[PackagedSceneLoader] {}: {}", name, bundle.error().message);
        } else if (auto loaded = SceneTemplate::FromBundle(*bundle, cache_)) {
            scene = *loaded;
        } else {
            engine::Log::Error("[PackagedSceneLoader] {}: {}", name, loaded.error().message);
        }
    }
    // Reached on success and failure alike, so the callback runs once and must accept null.
    if (complete) {
        complete(scene);
    }
}
