/*
 * Turns a scene bundle, or just its JSON, into a SceneTemplate. FromBundle reads "scene.json",
 * hands the text to FromJson for parsing and the root check, then walks the node tree for sprite
 * names and fills the texture map through the cache. An unreadable or rootless description fails
 * the whole load, while a picture that cannot be read costs only its own texture.
 */
#include "src/sources/SceneTemplate.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace {

// Every sprite file named anywhere in the tree.
void CollectSprites(const engine::json::Value& node, std::set<std::string>& out) {
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const auto& c : *comps) {
            // Declared inside the loop so that a component without a type cannot inherit the type
            // of the one before it.
            std::string type;
            engine::json::ReadField(c, "type", type);
            if (type == "SpriteRenderer") {
                if (auto s = c.find("sprite"); s != c.end() && s->is_string()) {
                    // A set, so a picture used by ten nodes is loaded once.
                    out.insert(s->get<std::string>());
                }
            }
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const auto& child : *children) {
            if (child.is_object()) {
                CollectSprites(child, out);
            }
        }
    }
}

}  // namespace

engine::Result<std::shared_ptr<const SceneTemplate>> SceneTemplate::FromJson(
    std::string_view sceneJson) {
    auto value = engine::json::Parse(sceneJson);
    if (!value) {
        return std::unexpected(value.error());
    }
    if (!value->is_object() || !value->contains("root") || !(*value)["root"].is_object()) {
        return engine::Fail("scene.json has no root node");
    }
    auto scene = std::make_shared<SceneTemplate>();
    // The name is read before the next line moves the parsed value away.
    engine::json::ReadField(*value, "name", scene->name);
    scene->scene = std::move(*value);
    return std::shared_ptr<const SceneTemplate>(std::move(scene));
}

engine::Result<std::shared_ptr<const SceneTemplate>> SceneTemplate::FromBundle(
    engine::Bundle& bundle, engine::TextureCache* cache) {
    auto text = bundle.LoadText("scene.json");
    if (!text) {
        return std::unexpected(text.error());
    }
    auto parsed = FromJson(*text);
    if (!parsed) {
        return parsed;
    }
    // FromJson's own and only holder: filled in place, not copied.
    auto scene = std::const_pointer_cast<SceneTemplate>(std::move(*parsed));
    if (cache) {
        std::set<std::string> sprites;
        // at("root") relies on FromJson having refused any description without a root object.
        CollectSprites(scene->scene.at("root"), sprites);
        for (const auto& file : sprites) {
            auto bytes = bundle.LoadAsset(file);
            if (!bytes) {
                engine::Log::Error("[SceneTemplate] {}: {}", scene->name, bytes.error().message);
                continue;  // the sprite stays without a texture
            }
            // The scene's name is part of the key: "bg.png" in scene "a" is cached as
            // "bundle:a/bg.png", apart from a "bg.png" in scene "b".
            scene->textures[file] =
                cache->LoadFromMemory(fmt::format("bundle:{}/{}", scene->name, file), *bytes);
        }
    }
    return std::shared_ptr<const SceneTemplate>(std::move(scene));
}
