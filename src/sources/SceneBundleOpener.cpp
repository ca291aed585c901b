#include "src/sources/SceneBundleOpener.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "engine/bundle/Bundle.h"
#include "engine/core/Log.h"
#include "engine/render/PngHeader.h"
#include "src/sources/SceneTemplate.h"

using engine::Log;

namespace {

void CollectSprites(const engine::json::Value& node, std::set<std::string>& out) {
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const auto& c : *comps) {
            if (c.is_object() && c.value("type", "") == "SpriteRenderer") {
                if (auto s = c.find("sprite"); s != c.end() && s->is_string()) {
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

engine::Result<engine::Bundle> OpenSource(const SceneBundleSource& source,
                                          std::optional<engine::Manifest>& manifest) {
    if (!source.file.empty()) {
        auto read = engine::Manifest::ReadFile(engine::Manifest::PathFor(source.file));
        if (!read) {
            return std::unexpected(read.error());
        }
        manifest = *read;
        return engine::Bundle::OpenSized(source.file, *manifest);
    }
    manifest = source.manifest;
    if (!source.bytes) {
        return engine::Fail("no bundle bytes");
    }
    if (manifest && manifest->size != source.bytes->size()) {
        return engine::Fail(
            fmt::format("size {} but the manifest says {}", source.bytes->size(), manifest->size));
    }
    return engine::Bundle::Open(source.bytes);  // shared with the caller, not copied
}

struct File {
    std::string name;
    std::vector<std::uint8_t> bytes;     // a copy, where the bytes cannot be seen in place
    std::span<const std::uint8_t> view;  // the bytes: `bytes`, or where they lie in the bundle
    int width = 0, height = 0;           // as its header declares; 0: unknown
};

// Pictures waiting for a decoding thread, fed while the scene is still being read.
class FileQueue {
public:
    void Push(File file) {
        {
            std::lock_guard lock(mutex_);
            files_.push_back(std::move(file));
        }
        wake_.notify_one();
    }
    void Close() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        wake_.notify_all();
    }
    // The next picture, or none once the queue is closed and empty.
    std::optional<File> Pop() {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return closed_ || !files_.empty(); });
        if (files_.empty()) {
            return std::nullopt;
        }
        File file = std::move(files_.front());
        files_.pop_front();
        return file;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<File> files_;
    bool closed_ = false;
};

// The largest picture of the bundle: the critical path, so it is decoded while the
// scene description is still being read.
std::string LargestPicture(const engine::Bundle& bundle) {
    std::string largest;
    std::uint64_t size = 0;
    for (const auto& name : bundle.AssetNames()) {
        if (name.ends_with(".png") && bundle.AssetSize(name) > size) {
            largest = name;
            size = bundle.AssetSize(name);
        }
    }
    return largest;
}

// Queues one picture for decoding; false when it cannot be read, or when with it the
// scene's pictures would declare more than the scene budget (`pixels` counts them).
bool Extract(const engine::Bundle& bundle, const std::string& name, FileQueue& queue,
             const SceneBundleOpener::AnnounceSink& announce, std::uint64_t& pixels) {
    // Stored pictures are decoded where they lie in the bundle's bytes: not copied.
    File file{.name = name};
    if (auto stored = bundle.StoredBytes(name)) {
        file.view = *stored;
    } else if (auto bytes = bundle.LoadAsset(name)) {
        file.bytes = std::move(*bytes);
        file.view = file.bytes;
    } else {
        Log::Error("[SourceLoader] {}", bytes.error().message);
        return false;
    }
    int width = 0, height = 0;
    if (const auto size = engine::ReadPngSize(file.view)) {
        width = size->width;
        height = size->height;
        pixels +=
            static_cast<std::uint64_t>(size->width) * static_cast<std::uint64_t>(size->height);
        if (pixels > SceneBundleOpener::kMaxScenePixels) {
            return false;
        }
        if (announce) {
            announce(name, size->width, size->height);
        }
    }
    file.width = width;
    file.height = height;
    queue.Push(std::move(file));
    return true;
}

std::string OverBudget() {
    return fmt::format("its pictures declare more than {} pixels in all",
                       SceneBundleOpener::kMaxScenePixels);
}

// The scene description, checked, and the pictures it names, fed to `queue` largest first
// (`early` is queued already).
engine::Result<std::shared_ptr<SceneTemplate>> ReadScene(
    engine::Bundle& bundle, const SceneBundleOpener::Options& options, const std::string& early,
    FileQueue& queue, const SceneBundleOpener::AnnounceSink& announce, std::uint64_t& pixels,
    std::set<std::string>& sprites) {
    auto parsed = SceneTemplate::FromBundle(bundle, nullptr);
    if (!parsed) {
        return engine::Fail("holds no scene: " + parsed.error().message);
    }
    // Made by FromBundle and held nowhere else: taken over, not copied (the description
    // is a tree of thousands of nodes).
    auto scene = std::const_pointer_cast<SceneTemplate>(std::move(*parsed));
    if (options.expect && scene->name != *options.expect) {
        return engine::Fail(fmt::format("holds the scene \"{}\", not \"{}\"",
                                        scene->name.substr(0, 64), options.expect->substr(0, 64)));
    }
    CollectSprites(scene->scene.at("root"), sprites);
    std::vector<std::string> rest;
    for (const auto& sprite : sprites) {
        if (!bundle.HasAsset(sprite)) {
            Log::Error("[SourceLoader] {}: picture {} is not in the bundle", scene->name, sprite);
        } else if (options.decode && sprite != early) {
            rest.push_back(sprite);
        }
    }
    std::ranges::sort(rest, std::greater<>{}, [&](const auto& n) { return bundle.AssetSize(n); });
    for (const auto& name : rest) {
        if (!Extract(bundle, name, queue, announce, pixels) &&
            pixels > SceneBundleOpener::kMaxScenePixels) {
            return engine::Fail(OverBudget());
        }
    }
    return scene;
}

}  // namespace

SceneBundleOpener::Outcome SceneBundleOpener::Run(const SceneBundleSource& source,
                                                  const Options& options, const PictureSink& sink,
                                                  const AnnounceSink& announce) {
    Outcome out;
    FileQueue queue;
    std::atomic<std::size_t> handedOver{0};
    auto work = [&] {
        constexpr engine::PngDecodeOptions kDecode{.checkedByCaller = true, .bleedEdges = true};
        while (auto file = queue.Pop()) {
            Picture picture{.file = std::move(file->name)};
            std::optional<engine::PixelTarget> target;
            if (options.target && file->width > 0) {
                target = options.target(picture.file, file->width, file->height);
            }
            if (target) {
                picture.inTarget = true;
                picture.into = engine::PngDecoder::DecodeInto(file->view, *target, kDecode);
            } else {
                picture.image = engine::PngDecoder::Decode(file->view, kDecode);
            }
            file->bytes = {};
            sink(std::move(picture));
            ++handedOver;
        }
    };
    // Started first, so they are ready when the first picture is.
    std::vector<std::thread> pool;
    if (options.decode) {
        const int threads = std::clamp(options.threads, 1, 16);
        pool.reserve(static_cast<std::size_t>(threads));
        for (int i = 0; i < threads; ++i) {
            pool.emplace_back(work);
        }
    }
    // Outlives the threads, which may decode pictures where they lie in its bytes.
    std::optional<engine::Bundle> bundle;
    // Every way out closes the queue and waits for the threads.
    struct Joiner {
        Joiner(FileQueue& q, std::vector<std::thread>& p) : queue(q), pool(p) {}
        Joiner(const Joiner&) = delete;
        Joiner& operator=(const Joiner&) = delete;
        ~Joiner() {
            queue.Close();
            for (auto& t : pool) {
                t.join();
            }
        }
        FileQueue& queue;
        std::vector<std::thread>& pool;
    };
    std::optional<Joiner> joiner(std::in_place, queue, pool);

    std::optional<engine::Manifest> manifest;
    if (auto opened = OpenSource(source, manifest)) {
        bundle.emplace(std::move(*opened));
    } else {
        out.error = opened.error().message;
        return out;
    }
    std::string early;
    std::uint64_t pixels = 0;
    if (options.decode) {
        early = LargestPicture(*bundle);
        if (!early.empty() && !Extract(*bundle, early, queue, announce, pixels)) {
            early.clear();
        }
    }
    std::set<std::string> sprites;
    auto scene = pixels > kMaxScenePixels
                     ? engine::Result<std::shared_ptr<SceneTemplate>>(engine::Fail(OverBudget()))
                     : ReadScene(*bundle, options, early, queue, announce, pixels, sprites);
    queue.Close();
    // Meanwhile, on this thread, the bytes just read are hashed.
    auto verified = manifest ? bundle->VerifyAgainst(*manifest) : engine::Result<void>{};
    joiner.reset();
    bundle.reset();
    out.pictures = handedOver;
    if (!verified) {
        out.error = verified.error().message;
        return out;
    }
    out.opened = true;
    if (!scene) {
        out.error = scene.error().message;
        return out;
    }
    out.scene = std::move(*scene);
    out.sprites = std::move(sprites);
    return out;
}
