/*
 * Measures UTF-8 text and turns it into cached white textures. Width, Metrics and RunTexture go
 * through GetFace, which starts SDL_ttf and maps the font file once, then through Font, which
 * opens the face at a pixel size. If either step fails, measuring falls back to estimates and
 * RunTexture returns null. The cache pairs a hash map with an age list holding the same keys;
 * RunTexture adds to both and may pass the budget until Trim is called.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/MappedFile.h"
#include "engine/ui/IUiPainter.h"
#include "engine/ui/TtfLibrary.h"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 1024;
constexpr std::size_t kMaxSizesPerFace = 64;
constexpr std::size_t kMaxFontFileBytes = 32u << 20;

// Counts the bytes that do not have the form 10xxxxxx, which gives one per UTF-8 code point: a
// two-byte letter counts once.
std::size_t Codepoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::size_t FontLibrary::RunKeyHash::operator()(const RunKey& k) const {
    return std::hash<std::string>{}(k.text) ^
           (static_cast<std::size_t>(k.pixelSize) * 2654435761u) ^ (k.bold ? 0x9e3779b9u : 0u);
}

// A run limit below 16 is raised to 16; the byte limit is taken as given.
FontLibrary::FontLibrary(std::filesystem::path fontsDir, std::size_t maxCachedRuns,
                         std::size_t maxCachedBytes)
    : maxRuns_(std::max<std::size_t>(maxCachedRuns, 16)), maxBytes_(maxCachedBytes) {
    faces_[0].path = fontsDir / kRegularFile;
    faces_[1].path = fontsDir / kBoldFile;
}

// Fonts must be closed before Quit. The mapped files go last, with the members, because open fonts
// read from them.
FontLibrary::~FontLibrary() {
    runs_.clear();
    ages_.clear();
    for (Face& f : faces_) {
        f.sizes.clear();
    }
    if (ttfReady_) {
        Ttf()->Quit();
    }
}

void FontLibrary::FontCloser::operator()(TTF_Font* f) const {
    Ttf()->CloseFont(f);
}

bool FontLibrary::StartTtf() {
    if (ttfTried_) {
        return ttfReady_;
    }
    ttfTried_ = true;
    // Started on first use: most headless runs never draw text. TTF_Init counts its
    // callers, so another user may hold it too.
    // Without the library (its one error line said so) text shows as boxes.
    const TtfApi* ttf = Ttf();
    if (!ttf) {
        return false;
    }
    ttfReady_ = ttf->Init() == 0;
    if (!ttfReady_) {
        Log::Error("[FontLibrary] SDL_ttf failed to start: {}", TTF_GetError());
    }
    return ttfReady_;
}

FontLibrary::Face& FontLibrary::GetFace(bool bold) {
    Face& face = faces_[bold ? 1 : 0];
    if (face.tried) {
        return face;
    }
    // Set before loading, so a face that fails is not tried again and logs only once.
    face.tried = true;
    if (!StartTtf()) {
        return face;
    }
    auto file = MappedFile::Open(face.path, kMaxFontFileBytes);
    if (!file) {
        Log::Error("[FontLibrary] font not loaded, text shows as boxes: {}", file.error().message);
        return face;
    }
    face.file = std::move(*file);
    // Font() refuses a face that is not ok, so the flag goes up before the trial open at 16 pixels
    // and comes down again if that fails.
    face.ok = true;
    if (!Font(16, bold)) {
        face.ok = false;
        face.file.reset();
        Log::Error("[FontLibrary] font not loaded, text shows as boxes: {}: {}", face.path.string(),
                   TTF_GetError());
    }
    return face;
}

bool FontLibrary::Available(bool bold) {
    return GetFace(bold).ok;
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
    Face& face = faces_[bold ? 1 : 0];
    if (!face.ok) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto it = face.sizes.find(pixelSize); it != face.sizes.end()) {
        return it->second.get();
    }
    if (face.sizes.size() >= kMaxSizesPerFace) {
        // The map is ordered by pixel size, so the smallest size is closed, not the oldest. This
        // can end a pointer returned by an earlier call, so the result is for immediate use and
        // must not be kept.
        face.sizes.erase(face.sizes.begin());
    }
    const auto bytes = face.file->Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        return nullptr;
    }
    // The 1 hands rw over to SDL_ttf, which closes it even when opening fails.
    UniqueFont font(Ttf()->OpenFontRW(rw, 1, pixelSize));
    if (!font) {
        return nullptr;
    }
    TTF_Font* raw = font.get();
    face.sizes.emplace(pixelSize, std::move(font));
    return raw;
}

float FontLibrary::Width(int pixelSize, bool bold, std::string_view utf8) {
    if (utf8.empty()) {
        return 0.f;
    }
    TTF_Font* font = GetFace(bold).ok ? Font(pixelSize, bold) : nullptr;
    if (font) {
        // SDL_ttf needs a terminating null, which a string_view does not promise.
        probe_.text.assign(utf8);
        int w = 0, h = 0;
        if (Ttf()->SizeUTF8(font, probe_.text.c_str(), &w, &h) == 0) {
            return static_cast<float>(w);
        }
    }
    // Ten code points at 20 pixels are estimated as 110 wide.
    return static_cast<float>(Codepoints(utf8)) * 0.55f * static_cast<float>(pixelSize);
}

FontMetrics FontLibrary::Metrics(int pixelSize, bool bold) {
    TTF_Font* font = GetFace(bold).ok ? Font(pixelSize, bold) : nullptr;
    if (font) {
        // SDL_ttf gives the descent as a negative offset from the baseline; here it becomes a
        // positive distance, as in the estimate below.
        return {static_cast<float>(Ttf()->FontAscent(font)),
                static_cast<float>(-Ttf()->FontDescent(font)),
                static_cast<float>(Ttf()->FontLineSkip(font))};
    }
    const float px = static_cast<float>(pixelSize);
    return {0.8f * px, 0.2f * px, 1.17f * px};
}

TexturePtr FontLibrary::RunTexture(IUiPainter& painter, int pixelSize, bool bold,
                                   std::string_view utf8) {
    if (utf8.empty()) {
        return nullptr;
    }
    probe_.pixelSize = pixelSize;
    probe_.bold = bold;
    probe_.text.assign(utf8);
    if (auto it = runs_.find(probe_); it != runs_.end()) {
        // Splicing moves the list node without invalidating the iterator stored in the run.
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return it->second.texture;
    }
    TTF_Font* font = GetFace(bold).ok ? Font(pixelSize, bold) : nullptr;
    if (!font) {
        return nullptr;
    }
    SDL_Surface* surface =
        Ttf()->RenderUTF8_Blended(font, probe_.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        return nullptr;
    }
    TexturePtr texture = painter.CreateTexture(*surface);
    // Freed before the null check, so a failed texture does not leak the surface.
    SDL_FreeSurface(surface);
    if (!texture) {
        return nullptr;
    }
    // The key goes to the front first because the run stores an iterator to it. Size is counted at
    // four bytes a pixel: 200×30 is 24,000.
    ages_.push_front(probe_);
    const std::size_t bytes = static_cast<std::size_t>(texture->Width()) *
                              static_cast<std::size_t>(texture->Height()) * 4u;
    bytes_ += bytes;
    runs_.emplace(probe_, CachedRun{texture, bytes, ages_.begin()});
    return texture;
}

void FontLibrary::Trim() {
    // The run drawn last stays even when it alone is over the budget.
    while ((runs_.size() > maxRuns_ || bytes_ > maxBytes_) && ages_.size() > 1) {
        // Run and key leave together, and bytes_ drops by the amount recorded at insertion, which
        // keeps all three in step.
        auto it = runs_.find(ages_.back());
        bytes_ -= it->second.bytes;
        runs_.erase(it);
        ages_.pop_back();
    }
}

void FontLibrary::ClearTextures() {
    runs_.clear();
    ages_.clear();
    bytes_ = 0;
}

}  // namespace engine
