/*
 * Walks a parsed scene description once to create nodes, then wires the manager by node name.
 * Build finds the manager's component on the root, BuildChildren descends depth first, and
 * AddComponents turns the component types it knows into behaviours. Along the way Context collects
 * backgrounds and items under their node names; Build and Resolve look names up there, so the walk
 * must finish before the wiring starts. A missing manager or background fails the build, while an
 * unknown item name is logged and left out.
 */
#include "src/game/SceneBuilder.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::json::Value;

// The by-value `fallback` doubles as the output slot: ReadField gets it to fill in, and if nothing
// is written the caller's default comes back.
template <typename T>
T Get(const Value& object, const char* key, T fallback) {
    engine::json::ReadField(object, key, fallback);
    return fallback;
}

// Elements past the second are ignored. If either of the first two is not a number the whole
// fallback is returned, never a mix of the two.
engine::Vec2 Vec2Of(const Value& v, engine::Vec2 fallback = {}) {
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number()) {
        return {v[0].get<float>(), v[1].get<float>()};
    }
    return fallback;
}

// Accepts two or three elements and takes z separately from x and y: [10, 20] with the default
// fallback gives (10, 20, 0), and [10, 20, 5] gives (10, 20, 5).
engine::Vec3 Vec3Of(const Value& object, const char* key, engine::Vec3 fallback = {}) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() < 2) {
        return fallback;
    }
    engine::Vec2 xy = Vec2Of(*it, fallback.XY());
    float z = it->size() >= 3 && (*it)[2].is_number() ? (*it)[2].get<float>() : fallback.z;
    return {xy.x, xy.y, z};
}

// Working state of one Build call. It holds references to Build's arguments and plain pointers to
// behaviours that live on the nodes, so it must not outlive that call.
struct Context {
    const SceneTemplate& scene;
    const engine::Screen& screen;
    float pixelsPerUnit;
    // When two nodes share a name, the one visited later replaces the earlier one, here and in
    // `backgrounds`.
    std::map<std::string, HOGameHiddenItem*> items;  // by node name
    std::map<std::string, HOGameBackground*> backgrounds;
};

void AddComponents(Context& ctx, engine::Node& node, const Value& components) {
    if (!components.is_array()) {
        return;
    }
    for (const auto& c : components) {
        std::string type = c.is_object() ? Get<std::string>(c, "type", "") : "";
        if (type == "SpriteRenderer") {
            auto& sprite = node.AddBehaviour<engine::SpriteRenderer>();
            auto file = Get<std::string>(c, "sprite", "");
            // A file name with no loaded texture is not an error here: the sprite is still added
            // and set up, just without a texture.
            if (auto it = ctx.scene.textures.find(file); it != ctx.scene.textures.end()) {
                sprite.SetTexture(it->second);
            }
            sprite.SetPixelsPerUnit(ctx.pixelsPerUnit);
            if (auto p = c.find("pivot"); p != c.end()) {
                sprite.SetPivot(Vec2Of(*p, {0.f, 0.f}));
            } else {
                sprite.SetPivot({0.f, 0.f});
            }
            sprite.SetSortingOrder(Get<int>(c, "sortingOrder", 0));
        } else if (type == "PolygonCollider") {
            std::vector<engine::Vec2> points;
            if (auto p = c.find("points"); p != c.end() && p->is_array()) {
                for (const auto& pt : *p) {
                    points.push_back(Vec2Of(pt));
                }
            }
            // Fewer than three points enclose no area, so the node is kept but gets no collider
            // and the problem is logged.
            if (points.size() >= 3) {
                node.AddBehaviour<engine::PolygonCollider>(std::move(points));
            } else {
                engine::Log::Error("[SceneBuilder] {}: polygon of \"{}\" has under 3 points",
                                   ctx.scene.name, node.Name());
            }
        } else if (type == "HOGameBackground") {
            ctx.backgrounds[node.Name()] = &node.AddBehaviour<HOGameBackground>();
        } else if (type == "HOGameHiddenItem") {
            auto& item = node.AddBehaviour<HOGameHiddenItem>();
            item.id = Get<int>(c, "id", 0);
            // An item without its own `itemName` takes the node's name. The lookup map below is
            // keyed by the node's name in either case.
            item.itemName = Get<std::string>(c, "itemName", node.Name());
            int kind = Get<int>(c, "curItemType", 1);
            // Only 2 selects a circle place; 1, a missing value or another number gives a hidden
            // item.
            item.curItemType =
                kind == 2 ? HOGameItemTypes::CirclePlace : HOGameItemTypes::HiddenItem;
            // The item's current value is passed as the fallback, so a description without this
            // key keeps the default set by the class.
            item.circleAddonPos = Vec3Of(c, "circleAddonPos", item.circleAddonPos);
            // Only whether the list has entries matters: [] gives false, a list with one entry
            // gives true, and a missing or non-array value leaves the class default.
            if (auto loss = c.find("colourVisionLoss"); loss != c.end() && loss->is_array()) {
                item.colourVisionLoss = !loss->empty();
            }
            ctx.items[node.Name()] = &item;
        } else if (type == "Camera") {
            auto& camera = node.AddBehaviour<engine::Camera>(ctx.screen);
            camera.SetOrthographicSize(Get<float>(c, "orthographicSize", 5.f));
        }
        // Other kinds (patch and passive markers) carry nothing the game reads.
    }
}

// Creates the children of `description` under `parent`, each with its transform and components
// before its own children. The components of the node passed in are not handled here, which is why
// Build reads the root's manager component itself.
void BuildChildren(Context& ctx, engine::Node& parent, const Value& description) {
    auto children = description.find("children");
    if (children == description.end() || !children->is_array()) {
        return;
    }
    for (const auto& child : *children) {
        if (!child.is_object()) {
            continue;
        }
        auto& node = parent.AddChild(Get<std::string>(child, "name", "node"));
        node.SetLocalPosition(Vec3Of(child, "position"));
        node.SetLocalRotation(Get<float>(child, "rotation", 0.f));
        // Without a "scale" key the node keeps the scale it was created with; a malformed value
        // becomes (1, 1).
        if (auto s = child.find("scale"); s != child.end()) {
            node.SetLocalScale(Vec2Of(*s, {1.f, 1.f}));
        }
        node.SetActive(Get<bool>(child, "active", true));
        if (auto comps = child.find("components"); comps != child.end()) {
            AddComponents(ctx, node, *comps);
        }
        BuildChildren(ctx, node, child);
    }
}

// Returns a reference into `object` or, for a missing key, to a static null value that lives as
// long as the program. Callers can therefore keep the reference and test its type instead of
// handling absence separately.
const Value& Member(const Value& object, const char* key) {
    static const Value kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

// The pointer leads into `root`, so it is valid only while the description exists. The first
// matching component wins.
const Value* ManagerDescription(const Value& root) {
    auto comps = root.find("components");
    if (comps == root.end() || !comps->is_array()) {
        return nullptr;
    }
    for (const auto& c : *comps) {
        if (Get<std::string>(c, "type", "") == "HOGameSceneManager") {
            return &c;
        }
    }
    return nullptr;
}

// Keeps the order of `names`, and a repeated name yields the same pointer again. Unknown names are
// skipped, so the result can be shorter than the input. `list` is used only in the log message.
std::vector<HOGameHiddenItem*> Resolve(const Context& ctx, const Value& names, const char* list) {
    std::vector<HOGameHiddenItem*> items;
    if (!names.is_array()) {
        return items;
    }
    for (const auto& n : names) {
        std::string name = n.is_string() ? n.get<std::string>() : "";
        auto it = ctx.items.find(name);
        if (it == ctx.items.end()) {
            engine::Log::Error("[SceneBuilder] {}: {} names \"{}\", which is not in the scene",
                               ctx.scene.name, list, name);
            continue;
        }
        items.push_back(it->second);
    }
    return items;
}

}  // namespace

engine::Result<HOGameSceneManager*> SceneBuilder::Build(const SceneTemplate& scene,
                                                        engine::Node& parent,
                                                        const engine::Screen& screen) {
    const Value& root = Member(scene.scene, "root");
    const Value* managerDesc = ManagerDescription(root);
    // Checked before a node is created, so this failure leaves `parent` untouched.
    if (!managerDesc) {
        return engine::Fail(scene.name + ": no HOGameSceneManager on the root");
    }
    Context ctx{scene, screen, Get<float>(scene.scene, "pixelsPerUnit", 1.f), {}, {}};
    std::string name = Get<std::string>(root, "name", scene.name);

    auto& managerNode = parent.AddChild(name);
    managerNode.SetActive(false);  // everything wakes once wired
    auto& manager = managerNode.AddBehaviour<HOGameSceneManager>();
    auto& picture = managerNode.AddChild(name + "_bottom");
    picture.SetLocalPosition(Vec3Of(root, "position"));
    BuildChildren(ctx, picture, root);

    manager.SceneWidth = Get<int>(*managerDesc, "SceneWidth", 512);
    manager.SceneHeight = Get<int>(*managerDesc, "SceneHeight", 512);
    auto back = ctx.backgrounds.find(Get<std::string>(*managerDesc, "backgroundItem", ""));
    if (back == ctx.backgrounds.end()) {
        // By now the manager node and the whole picture are under `parent`; destroying the manager
        // node takes them away again, so a failed build leaves no half-made scene.
        managerNode.Destroy();
        return engine::Fail(scene.name + ": background not found");
    }
    manager.backgroundItem = engine::Ref<HOGameBackground>(back->second);
    manager.hiddenItems = Resolve(ctx, Member(*managerDesc, "hiddenItems"), "hiddenItems");
    manager.circlePlacesItems =
        Resolve(ctx, Member(*managerDesc, "circlePlacesItems"), "circlePlacesItems");
    managerNode.SetActive(true);
    return &manager;
}
