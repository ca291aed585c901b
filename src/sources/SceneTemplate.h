#pragma once
// A level picture ready to be put into play: its scene description (the node
// tree of "scene.json") and its textures by file name. Opening a bundle reads
// and decodes everything once; building the nodes costs no I/O.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/bundle/Bundle.h"
#include "engine/core/Error.h"
#include "engine/core/Json.h"
#include "engine/render/Texture.h"

namespace engine {
class TextureCache;
}

struct SceneTemplate {
    std::string name;
    engine::json::Value scene;
    std::map<std::string, engine::TexturePtr> textures;

    // Reads scene.json and, when a cache is given, every sprite it names.
    static engine::Result<std::shared_ptr<const SceneTemplate>> FromBundle(
        engine::Bundle& bundle, engine::TextureCache* cache);
    static engine::Result<std::shared_ptr<const SceneTemplate>> FromJson(
        std::string_view sceneJson);
};
