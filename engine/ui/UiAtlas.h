#pragma once
// The UI art index (resources/ui/atlas.json, written by tools/uiart): one PNG
// per picture with its nine-slice borders, drawn at canvas size. Pictures load
// through the TextureCache; one whose size the index gives is decoded only when first
// drawn, so screens never shown cost nothing.
//
//   {"format": 1, "images": [{"name": "panel", "file": "panel.png",
//     "width": 400, "height": 300, "slice": {"left": 48, "top": 48, "right": 48, "bottom": 48}}]}

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Error.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UiSprite.h"

namespace engine {

class UiAtlas {
public:
    // Reads `dir`/atlas.json. Entries whose file name is not a plain file name
    // (letters, digits, '_', '-', '.', no "..") are left out with an error line.
    static Result<UiAtlas> Load(const std::filesystem::path& dir, TextureCache& textures);

    bool Contains(std::string_view name) const { return entries_.contains(std::string(name)); }
    std::size_t Size() const { return entries_.size(); }
    // The sprite by name; an unknown name logs one error line and gives an empty
    // sprite (the Image then shows its flat colour).
    UiSprite Get(std::string_view name) const;

private:
    struct Entry {
        std::string file;
        NineSliceBorders border;
        int width = 0, height = 0;
        bool edgesBled = false;  // the file carries its bled edges (the art build does it)
    };
    UiAtlas(std::filesystem::path dir, TextureCache& textures)
        : dir_(std::move(dir)), textures_(&textures) {}

    std::filesystem::path dir_;
    TextureCache* textures_;
    std::unordered_map<std::string, Entry> entries_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
