#pragma once
// Downloaded scene bundles that passed every check but could not be written to the
// scene cache (folder not writable, disk full): kept in memory for this run, so the
// level still opens. Only the scenes of the current level and the ones fetched ahead
// of it are kept; the rest go whenever another is put. Main thread only.

#include <map>
#include <memory>
#include <set>
#include <string>

namespace quorvane::services {

class DLCMemoryCache {
public:
    using Bytes = std::shared_ptr<const std::string>;

    // Keeps `bytes` for `scene` and drops every scene not in `keep`.
    void Put(const std::string& scene, Bytes bytes, const std::set<std::string>& keep) {
        std::erase_if(bundles_, [&](const auto& entry) { return !keep.contains(entry.first); });
        bundles_[scene] = std::move(bytes);
    }
    // Null when the scene is not held.
    Bytes Get(const std::string& scene) const {
        const auto it = bundles_.find(scene);
        return it == bundles_.end() ? nullptr : it->second;
    }
    void Drop(const std::string& scene) { bundles_.erase(scene); }
    std::size_t Count() const { return bundles_.size(); }

private:
    std::map<std::string, Bytes> bundles_;
};

}  // namespace quorvane::services
