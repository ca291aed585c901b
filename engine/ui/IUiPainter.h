#pragma once
// What the UI needs from a renderer, in WINDOW pixels (origin top-left). The
// canvas draws through this so tests can record the calls; RendererPainter
// forwards them to engine::Renderer.

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class IUiPainter {
public:
    virtual ~IUiPainter() = default;
    // `rotationDeg` turns clockwise on screen about the centre of dst.
    virtual void DrawTexture(const Texture& texture, Rect src, Rect dst, Color tint,
                             float rotationDeg) = 0;
    virtual void DrawRect(Rect dst, Color color) = 0;
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices) = 0;
    virtual void SetClip(std::optional<Rect> clip) = 0;
    // Null when the texture cannot be made (the text is then not drawn).
    virtual TexturePtr CreateTexture(SDL_Surface& surface) = 0;
    // The frame's own pixels where it is drawn on the CPU (see Renderer::SoftwareTarget),
    // for graphics that fill many pixels cheaper by hand; null: draw through the calls above.
    virtual SDL_Surface* SoftwareTarget() { return nullptr; }
    // Draws by hand into SoftwareTarget() (see Renderer::DrawOnCpu); only where it is not null.
    virtual void DrawOnCpu(Rect bounds, std::uint64_t key,
                           std::function<void(SDL_Surface& target, SDL_Rect clip)> draw) {
        (void)bounds;
        (void)key;
        (void)draw;
    }
    // Draws `draw` once into a new transparent width×height picture (window pixels from the
    // picture's top-left) that can be drawn again in one copy; null where the painter
    // cannot, and the caller draws as usual.
    virtual TexturePtr Bake(int /*width*/, int /*height*/,
                            const std::function<void(Renderer&)>& /*draw*/) {
        return nullptr;
    }
};

}  // namespace engine
