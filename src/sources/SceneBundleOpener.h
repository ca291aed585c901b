#pragma once
// Opens one scene bundle off the main thread for SourceLoader. The bundle is read once.
// Its largest picture (the critical path) starts decoding at once; the scene description
// is read and checked meanwhile, and the other pictures it names follow, largest first.
// Pictures are decoded on `threads` threads straight into the texture format, each handed
// to `sink` the moment it is decoded, while the bundle's SHA-256 is computed over the
// bytes just read. A picture the scene does not name may be handed over too (the largest,
// decoded before the scene was read): `sprites` says which to keep.
//
// The verdict comes last: Run returns once every picture has been handed over and the
// hash is known. Until then nothing handed over may be shown; when the outcome is not
// `opened` with a scene, the caller drops all of it. Run blocks its thread for the whole
// job; `sink` is called on decoding threads, concurrently.
//
// With `target`, each picture is first offered a buffer of its own size to decode into (a
// locked texture's pixels), asked on its decoding thread right before it decodes; it then
// arrives in the sink with `inTarget` set and no surface, and its target is written no
// more.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/bundle/Manifest.h"
#include "engine/render/PngDecoder.h"

struct SceneTemplate;

struct SceneBundleSource {
    // A bundle file whose manifest is the file beside it ...
    std::filesystem::path file;
    // ... or bundle bytes in memory, checked against `manifest` when one is given (bytes
    // checked already, such as a download the cache could not take, need none).
    std::shared_ptr<const std::string> bytes;
    std::optional<engine::Manifest> manifest;
};

class SceneBundleOpener {
public:
    // All of a scene's pictures together, as their headers declare them (each is also held
    // to PngBudget): 256 MB decoded. Ours are about 2 Mpx; a bundle of many pictures each
    // just inside the picture budget would otherwise be decoded whole into memory.
    static constexpr std::uint64_t kMaxScenePixels = 64ull << 20;

    struct Picture {
        std::string file;            // the sprite name in the scene description
        engine::DecodedImage image;  // no surface: the bytes did not decode (or `inTarget`)
        bool inTarget = false;       // decoded into the target it was given: see `into`
        engine::DecodedInto into;
    };
    struct Outcome {
        bool opened = false;  // sound bundle bytes, matching their manifest
        std::string error;
        std::shared_ptr<SceneTemplate> scene;  // also the scene asked for
        std::set<std::string> sprites;         // the pictures the scene names
        std::size_t pictures = 0;              // handed to the sink
    };
    using PictureSink = std::function<void(Picture)>;
    // A picture of the size its header declares is about to be decoded (job thread); its
    // Picture follows, unless it fails to decode.
    using AnnounceSink = std::function<void(const std::string& file, int width, int height)>;
    // A buffer for a picture of this size, or none (it decodes into a surface); may block
    // until one is there. Decoding threads, concurrently.
    using TargetSource = std::function<std::optional<engine::PixelTarget>(const std::string& file,
                                                                          int width, int height)>;

    struct Options {
        std::optional<std::string> expect;  // the scene's name, when it must be this one
        int threads = 4;                    // decoding threads
        bool decode = true;                 // false: the scene only, no pictures
        TargetSource target;                // unset: every picture into a surface
    };

    static Outcome Run(const SceneBundleSource& source, const Options& options,
                       const PictureSink& sink, const AnnounceSink& announce = nullptr);
};
