/*
 * Turns a JSON picture list into a name table and hands out sprites from it. Load fails as a whole
 * when the file cannot be read, does not parse or has no image array, while a single bad entry is
 * only skipped. No texture is requested during Load; Get asks the cache for one at each lookup.
 */
#include "engine/ui/UiAtlas.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// The accepted name is later joined to the atlas directory, and without separators or ".." it
// cannot step out of it. "panel.png" passes; "art/panel.png" and "a..png" do not.
bool PlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

Result<UiAtlas> UiAtlas::Load(const std::filesystem::path& dir, TextureCache& textures) {
    auto text = Resources::ReadFile(dir / "atlas.json", 4u << 20);
    if (!text) {
        return std::unexpected(text.error());
    }
    auto value = json::Parse(*text);
    if (!value) {
        return std::unexpected(value.error());
    }
    UiAtlas atlas(dir, textures);
    const json::Value* images =
        value->is_object() && value->contains("images") ? &(*value)["images"] : nullptr;
    if (!images || !images->is_array()) {
        return Fail("ui atlas: no image list in " + (dir / "atlas.json").string());
    }
    for (const json::Value& item : *images) {
        std::string name, file;
        json::ReadField(item, "name", name);
        json::ReadField(item, "file", file);
        if (name.empty() || !PlainFileName(file)) {
            Log::Error("[UiAtlas::Load] entry \"{}\" skipped: bad file name", name);
            continue;
        }
        Entry e{file, {}};
        json::ReadField(item, "width", e.width);
        json::ReadField(item, "height", e.height);
        json::ReadField(item, "edgesBled", e.edgesBled);
        if (item.is_object() && item.contains("slice")) {
            const json::Value& s = item["slice"];
            json::ReadField(s, "left", e.border.left);
            json::ReadField(s, "top", e.border.top);
            json::ReadField(s, "right", e.border.right);
            json::ReadField(s, "bottom", e.border.bottom);
        }
        // When two entries share a name, the later one replaces the earlier.
        atlas.entries_[name] = std::move(e);
    }
    return atlas;
}

UiSprite UiAtlas::Get(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    if (it == entries_.end()) {
        // The insert succeeds only the first time a name is missing, so a widget asking every
        // frame logs one line, not a stream.
        if (reported_.insert(std::string(name)).second) {
            Log::Error("[UiAtlas::Get] no UI picture named \"{}\"", name);
        }
        return {};
    }
    UiSprite sprite;
    const Entry& e = it->second;
    const std::string path = (dir_ / e.file).string();
    const EdgeBleeding edges = e.edgesBled ? EdgeBleeding::InFile : EdgeBleeding::AtLoad;
    // Deferring needs both dimensions up front, because the texture's size must be known before
    // its file is decoded. An entry with a zero or negative width or height takes the plain Load
    // path.
    sprite.texture = e.width > 0 && e.height > 0 ? textures_->LoadDeferred(path, e.width, e.height,
                                                                           ScaleMode::Linear, edges)
                                                 : textures_->Load(path, ScaleMode::Linear, edges);
    sprite.border = e.border;
    return sprite;
}

}  // namespace engine
