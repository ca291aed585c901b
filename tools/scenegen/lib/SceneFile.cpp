/*
 * Converts a SceneData to a scene folder and back. Json lays out the node tree as text; Write
 * saves the pictures and then that text; Read delegates to ReadChecked and turns JSON exceptions
 * into failed results. Both directions use one convention: a node sits at the lower-left corner of
 * its patch box, its points are relative to that corner, and y is flipped with the scene height.
 * Each difference becomes two nodes, an item (curItemType 1) and a circle place (curItemType 2),
 * tied together by id, so a change to either layout must be made in Json and ReadChecked alike.
 */
#include "tools/scenegen/lib/SceneFile.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Json.h"
#include "tools/scenegen/lib/Recipe.h"

namespace scenegen {
namespace {

using engine::json::Value;

// Rounds to one decimal, so 12.37 becomes 12.4. Outline points and circle anchors therefore come
// back from Read up to 0.05 px away from what was written.
double R1(double v) {
    return std::round(v * 10) / 10;
}

// The length test rejects a bare ".png", whose stem would be empty. The stem of "vase.png" is
// "vase", and it must pass IsValidName, the same rule Write applies to a difference name before
// using it as a file name.
bool SafePngName(const std::string& file) {
    if (file.size() < 5 || file.substr(file.size() - 4) != ".png")
        return false;
    return IsValidName(file.substr(0, file.size() - 4));
}

engine::Result<std::string> ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return engine::Fail("cannot open " + p.string());
    // Binary mode and a raw buffer copy keep the bytes as they are on disk. An empty file gives an
    // empty string here, not a failure, and is left to the parser.
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns the first component of the given type, or null if the node has no components array or no
// match. The pointer refers into the node itself, so it lives only as long as the parsed document.
const Value* FindComponent(const Value& node, const std::string& type) {
    auto it = node.find("components");
    if (it == node.end() || !it->is_array())
        return nullptr;
    for (const Value& c : *it) {
        if (c.is_object() && c.value("type", std::string()) == type)
            return &c;
    }
    return nullptr;
}

}  // namespace

std::string SceneFile::Json(const SceneData& s) {
    const double H = s.height;
    Value root;
    root["format"] = "corvellan.scene";
    root["version"] = 1;
    root["name"] = s.name;
    root["theme"] = s.theme;
    root["SceneWidth"] = s.width;
    root["SceneHeight"] = s.height;
    root["pixelsPerUnit"] = 1;
    root["units"] = "pixels; origin at the picture's bottom-left corner; x right, y up";

    Value children = Value::array();
    // The camera stands at the picture's centre, and its orthographic size is half the height
    // because that size counts from the centre up: 384 for a 768 px picture, which then fills the
    // view vertically.
    children.push_back({{"name", "camera"},
                        {"position", {s.width * 0.5, s.height * 0.5, -10}},
                        {"components", Value::array({{{"type", "Camera"},
                                                      {"orthographicSize", s.height * 0.5}}})}});
    children.push_back(
        {{"name", "background"},
         {"position", {0, 0, 0}},
         {"components",
          Value::array(
              {{{"type", "SpriteRenderer"},
                {"sprite", kBackground},
                {"width", s.width},
                {"height", s.height},
                {"pivot", {0, 0}},
                {"sortingOrder", 0}},
               {{"type", "PolygonCollider"},
                {"points",
                 Value::array({{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}})}},
               {{"type", "HOGameBackground"}}})}});
    // These two lists run in parallel: entry i of each belongs to difference i. They hold node
    // names, so they must match the names given to the nodes pushed below.
    Value hidden = Value::array(), circles = Value::array();
    for (std::size_t i = 0; i < s.differences.size(); ++i) {
        const Difference& d = s.differences[i];
        // Sprites are anchored at their lower-left corner.
        const double px = d.box.x0, py = H - d.box.y1;
        // Points are flipped first and then made relative to the node. Continuing with py = 368, a
        // point at picture y 350 gives (768 - 350) - 368 = 50, which is 50 px above the sprite's
        // bottom edge.
        Value pts = Value::array();
        for (const Pt& p : d.outline)
            pts.push_back({R1(p.x - px), R1((H - p.y) - py)});
        const Value addon = {R1(d.centre.x - px), R1((H - d.centre.y) - py), 0};
        // The index serves as id, which makes ids unique within a scene. ReadChecked rejects a
        // repeated id.
        const int id = static_cast<int>(i);
        children.push_back(
            {{"name", d.name},
             {"position", {px, py, 0}},
             {"components", Value::array({{{"type", "SpriteRenderer"},
                                           {"sprite", d.name + ".png"},
                                           {"width", d.box.Width()},
                                           {"height", d.box.Height()},
                                           {"pivot", {0, 0}},
                                           {"sortingOrder", 1}},
                                          {{"type", "PolygonCollider"}, {"points", pts}},
                                          {{"type", "HOGameHiddenItem"},
                                           {"id", id},
                                           {"itemName", d.name},
                                           {"curItemType", 1},
                                           {"circleAddonPos", addon},
                                           {"change", d.change}}})}});
        // The key is written only when there is something to say. This relies on HOGameHiddenItem
        // being the last component of the node just pushed, and on running before the circle node
        // is added, since back() would then be a different node.
        if (!d.colourVisionLoss.empty()) {
            Value& item = children.back()["components"].back();
            item["colourVisionLoss"] = d.colourVisionLoss;
        }
        // The circle place repeats the item's position, id and anchor but has no sprite or
        // polygon.
        children.push_back({{"name", d.name + "_circle"},
                            {"position", {px, py, 0}},
                            {"components", Value::array({{{"type", "HOGameHiddenItem"},
                                                          {"id", id},
                                                          {"itemName", d.name},
                                                          {"curItemType", 2},
                                                          {"circleAddonPos", addon}}})}});
        hidden.push_back(d.name);
        circles.push_back(d.name + "_circle");
    }
    root["root"] = {{"name", s.name},
                    {"position", {0, 0, 0}},
                    {"components", Value::array({{{"type", "HOGameSceneManager"},
                                                  {"SceneWidth", s.width},
                                                  {"SceneHeight", s.height},
                                                  {"backgroundItem", "background"},
                                                  {"hiddenItems", hidden},
                                                  {"circlePlacesItems", circles}}})},
                    {"children", children}};
    return root.dump(1, '\t') + "\n";
}

engine::Result<void> SceneFile::Write(const SceneData& s, const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return engine::Fail("cannot create " + dir.string() + ": " + ec.message());
    // Removing the JSON first means a run that stops halfway leaves a folder that Read refuses. A
    // first run is fine too, because remove reports no error for a missing file.
    std::filesystem::remove(dir / kSceneJson, ec);
    // Old patches of an earlier run would linger in the bundle.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        // Every PNG directly in the folder goes, not just those named by an earlier scene.json, so
        // pictures placed there by hand do not survive a Write.
        if (e.path().extension() == ".png")
            std::filesystem::remove(e.path(), ec);
    }
    if (auto r = s.background.SavePng(dir / kBackground); !r)
        return r;
    for (const Difference& d : s.differences) {
        // The name becomes part of a path on the next step, so it is checked first. A failure here
        // leaves some pictures on disk but no scene.json.
        if (!IsValidName(d.name))
            return engine::Fail("bad difference name '" + d.name + "'");
        if (auto r = d.patch.SavePng(dir / (d.name + ".png")); !r)
            return r;
    }
    const std::filesystem::path tmp = dir / "scene.json.tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << Json(s);
        // Closing flushes the buffer, so an error such as a full disk shows in the stream state
        // before the file is renamed into place.
        out.close();
        if (!out)
            return engine::Fail("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, dir / kSceneJson, ec);
    if (ec)
        return engine::Fail("cannot rename " + tmp.string() + ": " + ec.message());
    return {};
}

engine::Result<SceneData> SceneFile::Read(const std::filesystem::path& dir) {
    try {
        // The typed reads in ReadChecked throw when a key holds the wrong type, for example a
        // string where a number belongs. Only JSON exceptions are caught; others pass through to
        // the caller.
        return ReadChecked(dir);
    } catch (const Value::exception& e) {
        return engine::Fail(dir.string() + "/scene.json: " + e.what());
    }
}

engine::Result<SceneData> SceneFile::ReadChecked(const std::filesystem::path& dir) {
    auto text = ReadText(dir / kSceneJson);
    if (!text)
        return std::unexpected(text.error());
    // Json's own output nests eight levels, down to a single outline point, so a depth of 32
    // leaves ample room. The text may be at most 4 MiB.
    auto parsed = engine::json::Parse(*text, {.maxBytes = 4 << 20, .maxDepth = 32});
    if (!parsed)
        return engine::Fail(dir.string() + "/scene.json: " + parsed.error().message);
    const Value& v = *parsed;
    SceneData s;
    s.name = v.value("name", std::string());
    s.theme = v.value("theme", std::string());
    s.width = v.value("SceneWidth", 0);
    s.height = v.value("SceneHeight", 0);
    // A missing size reads as 0 and ends here. The height has to be known before any node is read,
    // as every y is flipped with it.
    if (s.width <= 0 || s.height <= 0)
        return engine::Fail(dir.string() + ": no scene size");
    auto bg = Image::LoadPng(dir / kBackground);
    if (!bg)
        return std::unexpected(bg.error());
    s.background = std::move(*bg);
    const Value* root = v.contains("root") ? &v["root"] : nullptr;
    if (!root || !root->contains("children") || !(*root)["children"].is_array()) {
        return engine::Fail(dir.string() + ": scene.json has no node tree");
    }
    std::set<int> ids;
    for (const Value& node : (*root)["children"]) {
        const Value* item = FindComponent(node, "HOGameHiddenItem");
        // Camera, background and circle nodes fall through here, as does an item without a
        // curItemType, which reads as -1.
        if (!item || item->value("curItemType", -1) != 1)
            continue;
        Difference d;
        d.name = item->value("itemName", std::string());
        const Value* sprite = FindComponent(node, "SpriteRenderer");
        const Value* poly = FindComponent(node, "PolygonCollider");
        if (!sprite || !poly)
            return engine::Fail("difference " + d.name + ": no sprite or outline");
        const std::string file = sprite->value("sprite", std::string());
        // This name comes from the file's text, so it is checked before it is joined to the folder
        // path.
        if (!SafePngName(file))
            return engine::Fail("difference " + d.name + ": bad sprite file name '" + file + "'");
        auto patch = Image::LoadPng(dir / file);
        if (!patch)
            return engine::Fail("difference " + d.name + ": " + patch.error().message);
        d.patch = std::move(*patch);
        const Value& pos = node.value("position", Value::array({0, 0, 0}));
        if (!pos.is_array() || pos.size() < 2)
            return engine::Fail("difference " + d.name + ": bad position");
        const double px = pos[0].get<double>(), py = pos[1].get<double>();
        const int x0 = static_cast<int>(std::lround(px));
        // Undoes the flip in Json: with height 768 and py 368 the bottom edge is 400 again. The
        // box takes its size from the loaded PNG, not from the width and height in the JSON, so a
        // 120 x 100 patch at x 200 gives x 200 to 320 and y 300 to 400.
        const int y1 = static_cast<int>(std::lround(s.height - py));
        d.box = {x0, y1 - d.patch.Height(), x0 + d.patch.Width(), y1};
        const Value& pts = poly->value("points", Value::array());
        for (const Value& p : pts) {
            // A malformed point is dropped without an error. If too few remain, Validator::Check
            // reports the vertex count.
            if (!p.is_array() || p.size() < 2)
                continue;
            d.outline.push_back({px + p[0].get<double>(), s.height - (py + p[1].get<double>())});
        }
        // Without the key the anchor is taken as 52, 44 from the sprite's lower-left corner. A
        // value of the wrong shape leaves the centre as Difference initialises it.
        const Value& addon = item->value("circleAddonPos", Value::array({52, 44, 0}));
        if (addon.is_array() && addon.size() >= 2) {
            d.centre = {px + addon[0].get<double>(), s.height - (py + addon[1].get<double>())};
        }
        d.change = item->value("change", std::string());
        if (const auto loss = item->find("colourVisionLoss");
            loss != item->end() && loss->is_array()) {
            for (const Value& v : *loss) {
                if (v.is_string())
                    d.colourVisionLoss.push_back(v.get<std::string>());
            }
        }
        // A missing id reads as -1, so one such item gets past this test and a second is reported
        // as a duplicate.
        const int id = item->value("id", -1);
        if (!ids.insert(id).second)
            return engine::Fail("difference " + d.name + ": id " + std::to_string(id) +
                                " used twice");
        s.differences.push_back(std::move(d));
    }
    // Every difference needs its circle place with the same id.
    std::set<int> circleIds;
    // A separate pass over the nodes lets a circle place stand before or after its item.
    for (const Value& node : (*root)["children"]) {
        const Value* item = FindComponent(node, "HOGameHiddenItem");
        if (item && item->value("curItemType", -1) == 2)
            circleIds.insert(item->value("id", -1));
    }
    for (int id : ids) {
        if (!circleIds.count(id))
            return engine::Fail("difference id " + std::to_string(id) + " has no circle place");
    }
    return s;
}

}  // namespace scenegen
