#pragma once
// The UI's one font family (regular and bold faces) over SDL2_ttf, loaded on first
// use (TtfLibrary). Font files are mapped once; a TTF_Font is opened per pixel size on first use
// and kept. Text runs are rendered white (tinted when drawn) into textures kept
// in a cache keyed by face, size and text, so a label or a counter value that
// was drawn before costs no glyph rendering.
//
// A face that fails to load logs one error line; text in it is measured by an
// estimate and drawn as magenta boxes, never a crash.

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/MappedFile.h"
#include "engine/render/Texture.h"
#include "engine/ui/ITextMeasurer.h"

namespace engine {

class IUiPainter;

class FontLibrary final : public ITextMeasurer {
public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    // Faces load lazily from `fontsDir` / kRegularFile and kBoldFile.
    // The run cache keeps at most `maxCachedRuns` textures and `maxCachedBytes` of pixels.
    explicit FontLibrary(std::filesystem::path fontsDir, std::size_t maxCachedRuns = 512,
                         std::size_t maxCachedBytes = 16u << 20);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Whether the face is usable (tries to load it on first call).
    bool Available(bool bold);

    float Width(int pixelSize, bool bold, std::string_view utf8) override;
    FontMetrics Metrics(int pixelSize, bool bold) override;

    // A white texture of the run, from the cache or rendered now; null when the
    // face is missing or rendering failed.
    TexturePtr RunTexture(IUiPainter& painter, int pixelSize, bool bold, std::string_view utf8);
    // Drops cached runs beyond the budget, least recently used first. Textures
    // still held by a Text stay alive with it.
    void Trim();
    // Frees every cached texture (before the renderer that made them goes away).
    void ClearTextures();
    std::size_t CachedRuns() const { return runs_.size(); }
    std::size_t CachedBytes() const { return bytes_; }

private:
    struct FontCloser {
        void operator()(TTF_Font* f) const;
    };
    using UniqueFont = std::unique_ptr<TTF_Font, FontCloser>;
    struct Face {
        std::filesystem::path path;
        // Mapped rather than read: the glyphs a game draws touch a small part of a font.
        // Must outlive the fonts opened over it.
        std::optional<MappedFile> file;
        std::map<int, UniqueFont> sizes;
        bool tried = false;
        bool ok = false;
    };
    struct RunKey {
        int pixelSize;
        bool bold;
        std::string text;
        friend bool operator==(const RunKey&, const RunKey&) = default;
    };
    struct RunKeyHash {
        std::size_t operator()(const RunKey& k) const;
    };
    struct CachedRun {
        TexturePtr texture;
        std::size_t bytes;
        std::list<RunKey>::iterator age;
    };

    Face& GetFace(bool bold);
    TTF_Font* Font(int pixelSize, bool bold);

    // Loads and starts SDL_ttf the first time; false (logged once) when it cannot.
    bool StartTtf();

    bool ttfTried_ = false;
    bool ttfReady_ = false;
    Face faces_[2];
    std::size_t maxRuns_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::unordered_map<RunKey, CachedRun, RunKeyHash> runs_;
    std::list<RunKey> ages_;  // most recently used first
    RunKey probe_{0, false, {}};
};

}  // namespace engine
