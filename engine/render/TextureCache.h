#pragma once
// Textures by key (a file path, or a name given to in-memory PNG bytes), shared
// by everyone who asks. The count of holders is the shared_ptr's; an entry
// nobody but the cache holds is freed by UnloadUnusedAssets. A missing or
// corrupt picture yields the magenta placeholder and one error log line.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

class TextureCache {
public:
    explicit TextureCache(Renderer& renderer) : renderer_(renderer) {}

    TexturePtr Load(const std::string& path, ScaleMode scale = ScaleMode::Linear,
                    EdgeBleeding edges = EdgeBleeding::AtLoad);
    // The same texture, decoded only when first drawn; `width`×`height` is the size the
    // picture declares (UI art's index knows it), used until then.
    TexturePtr LoadDeferred(const std::string& path, int width, int height,
                            ScaleMode scale = ScaleMode::Linear,
                            EdgeBleeding edges = EdgeBleeding::AtLoad);
    // `key` names the bytes (e.g. "bundle:level_12/background.png") for sharing.
    TexturePtr LoadFromMemory(const std::string& key, std::span<const std::uint8_t> pngBytes,
                              ScaleMode scale = ScaleMode::Linear);
    // Holders other than the cache, 0 when not cached.
    long UseCount(const std::string& key) const;
    bool Contains(const std::string& key) const { return entries_.contains(key); }
    std::size_t Size() const { return entries_.size(); }
    // Frees every texture no one else holds; returns how many.
    std::size_t UnloadUnusedAssets();
    // Frees the decoded pixels of every deferred picture `keep` says no to, holders or not;
    // each decodes again when next drawn. Returns how many were freed.
    std::size_t ReleaseDeferred(const std::function<bool(const Texture&)>& keep);

private:
    Renderer& renderer_;
    std::unordered_map<std::string, TexturePtr> entries_;
};

}  // namespace engine
