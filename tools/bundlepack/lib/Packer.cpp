/*
 * Turns a scene folder into one bundle plus a manifest and writes the pair into each output
 * folder. Collect decides which files go in and in what order; Pack then reads and checks them in
 * that order, feeds them to a single BundleWriter and builds the bytes in memory. Writing starts
 * after the whole bundle is built, so a bad input file leaves the output folders untouched.
 * Failures travel back as Result values, and the first one ends the run.
 */
#include "tools/bundlepack/lib/Packer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/bundle/AtomicFile.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace bundlepack {
namespace fs = std::filesystem;
using engine::Fail;
using engine::Result;

namespace {

constexpr const char* kSceneFile = "scene.json";
// 32 * 1,048,576 = 33,554,432 bytes, applied to each file by itself and not to the bundle as a
// whole.
constexpr std::size_t kMaxFileBytes = 32u << 20;

bool IsPng(const fs::path& path) {
    return path.extension() == ".png";
}

// The scene's files as bundle entry names, scene.json first.
Result<std::vector<std::string>> Collect(const fs::path& dir, bool requireScene) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return Fail(fmt::format("{} is not a folder", dir.string()));
    }
    const bool hasScene =
        fs::is_regular_file(dir / kSceneFile, ec) && !fs::is_symlink(dir / kSceneFile, ec);
    if (requireScene && !hasScene) {
        return Fail(fmt::format("{} has no {}", dir.string(), kSceneFile));
    }
    std::vector<std::string> pngs;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        const auto rel = fs::relative(it->path(), dir, ec).generic_string();
        // Tested before type and extension, so a link of any kind stops the pack, not just one
        // ending in .png.
        if (it->is_symlink(ec)) {
            // A link could pull in any file on the machine.
            return Fail(fmt::format("{} is a symbolic link", it->path().string()));
        }
        if (!it->is_regular_file(ec) || !IsPng(it->path())) {
            continue;
        }
        if (!engine::Bundle::IsAllowedEntryName(rel)) {
            return Fail(fmt::format("{} cannot be named in a bundle", rel));
        }
        pngs.push_back(rel);
    }
    // A failed increment(ec) turns the iterator into the end iterator, so without this check a
    // half-listed folder would pack as if complete.
    if (ec) {
        return Fail(fmt::format("cannot list {}: {}", dir.string(), ec.message()));
    }
    // Directory iteration has no defined order. The sort compares bytes, so "a-b.png" comes before
    // "a/b.png" ('-' is 0x2D, '/' is 0x2F).
    std::ranges::sort(pngs);
    std::vector<std::string> names;
    if (hasScene) {
        names.push_back(kSceneFile);
    }
    names.insert(names.end(), pngs.begin(), pngs.end());
    if (names.empty()) {
        return Fail(fmt::format("{} holds nothing to pack", dir.string()));
    }
    return names;
}

}  // namespace

bool Packer::IsValidName(const std::string& name) {
    // The name becomes a single path component under each output folder. With no '/' it cannot
    // name a subfolder, and with no '.' a bundle cannot take the name of another bundle's
    // ".manifest" file.
    return !name.empty() && name.size() <= 64 && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

Result<PackReport> Packer::Pack(const PackOptions& options) {
    PackReport report;
    report.name = options.name.empty() ? options.sceneDir.filename().string() : options.name;
    // For "scenes/kitchen/" filename() is empty, while parent_path() is "scenes/kitchen" and
    // yields "kitchen".
    if (report.name.empty()) {
        report.name = options.sceneDir.parent_path().filename().string();  // "dir/"
    }
    if (!IsValidName(report.name)) {
        return Fail(fmt::format("bundle name \"{}\" is not [a-z0-9_-]{{1,64}}", report.name));
    }
    if (options.outDirs.empty()) {
        return Fail("no output folder");
    }
    auto names = Collect(options.sceneDir, options.requireScene);
    if (!names) {
        return std::unexpected(names.error());
    }

    engine::BundleWriter writer;
    for (const auto& name : *names) {
        auto data = engine::Resources::ReadFile(options.sceneDir / name, kMaxFileBytes);
        if (!data) {
            return std::unexpected(data.error());
        }
        if (name == kSceneFile) {
            // Parsed only to reject malformed JSON; the bundle gets the bytes as read.
            if (auto parsed = engine::json::Parse(*data); !parsed) {
                return Fail(fmt::format("{}: {}", (options.sceneDir / name).string(),
                                        parsed.error().message));
            }
        } else if (!data->starts_with("\x89PNG\r\n\x1a\n")) {
            return Fail(fmt::format("{} is not a PNG", (options.sceneDir / name).string()));
        }
        if (auto added = writer.Add(name, *data); !added) {
            return std::unexpected(added.error());
        }
    }
    auto bytes = writer.Build();
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    // Computed once from the built bytes, so all output folders and the report share one size and
    // hash.
    const auto manifest = engine::Manifest::Of(*bytes);

    for (const auto& out : options.outDirs) {
        std::error_code ec;
        fs::create_directories(out, ec);
        if (ec) {
            return Fail(fmt::format("cannot create {}: {}", out.string(), ec.message()));
        }
        const auto bundlePath = out / report.name;
        if (auto w = engine::AtomicFile::Write(bundlePath, *bytes); !w) {
            return std::unexpected(w.error());
        }
        if (auto w =
                engine::AtomicFile::Write(engine::Manifest::PathFor(bundlePath), manifest.ToJson());
            !w) {
            return std::unexpected(w.error());
        }
    }
    report.entries = std::move(*names);
    report.bytes = manifest.size;
    report.sha256 = manifest.sha256;
    return report;
}

}  // namespace bundlepack
