#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

namespace engine {

TexturePtr TextureCache::Load(const std::string& path, ScaleMode scale, EdgeBleeding edges) {
    if (auto it = entries_.find(path); it != entries_.end()) {
        return it->second;
    }
    auto loaded = renderer_.LoadTexture(path, scale, edges);
    if (!loaded) {
        Log::Error("[TextureCache::Load] {}", loaded.error().message);
        // The placeholder is cached under the path too, so the error is logged once.
        return entries_[path] = renderer_.Placeholder();
    }
    return entries_[path] = std::move(*loaded);
}

TexturePtr TextureCache::LoadDeferred(const std::string& path, int width, int height,
                                      ScaleMode scale, EdgeBleeding edges) {
    if (auto it = entries_.find(path); it != entries_.end()) {
        return it->second;
    }
    // The renderer may be gone by the time a texture kept elsewhere is first drawn.
    auto load = [&renderer = renderer_, alive = renderer_.AliveToken(), path, scale,
                 edges]() -> TexturePtr {
        if (alive.expired()) {
            return nullptr;
        }
        auto loaded = renderer.LoadTexture(path, scale, edges);
        if (!loaded) {
            Log::Error("[TextureCache::Load] {}", loaded.error().message);
            return renderer.Placeholder();
        }
        return std::move(*loaded);
    };
    return entries_[path] = Texture::Deferred(width, height, std::move(load));
}

TexturePtr TextureCache::LoadFromMemory(const std::string& key,
                                        std::span<const std::uint8_t> pngBytes, ScaleMode scale) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        return it->second;
    }
    auto loaded = renderer_.LoadTextureFromMemory(pngBytes, scale);
    if (!loaded) {
        Log::Error("[TextureCache::LoadFromMemory] {}: {}", key, loaded.error().message);
        return entries_[key] = renderer_.Placeholder();
    }
    return entries_[key] = std::move(*loaded);
}

long TextureCache::UseCount(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? 0 : it->second.use_count() - 1;
}

std::size_t TextureCache::UnloadUnusedAssets() {
    const TexturePtr placeholder = renderer_.Placeholder();
    std::size_t freed = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The placeholder is shared by many keys and the renderer; a key is unused
        // when only the cache holds it for that key.
        const bool isPlaceholder = it->second && it->second == placeholder;
        if (!it->second || (!isPlaceholder && it->second.use_count() == 1)) {
            it = entries_.erase(it);
            ++freed;
        } else if (isPlaceholder) {
            // Failed loads are retried after an unload (the file may have arrived).
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    return freed;
}

std::size_t TextureCache::ReleaseDeferred(const std::function<bool(const Texture&)>& keep) {
    std::size_t freed = 0;
    for (auto& [key, texture] : entries_) {
        if (texture && texture->Reloadable() && texture->Loaded() && !keep(*texture)) {
            texture->Release();
            freed += texture->Loaded() ? 0 : 1;
        }
    }
    return freed;
}

}  // namespace engine
