/*
 * Hands the UI's drawing to a Renderer, picking the blend mode for textures on the way and turning
 * a failed texture creation into a null pointer.
 */
#include "engine/ui/RendererPainter.h"

#include "engine/core/Log.h"

namespace engine {

void RendererPainter::DrawTexture(const Texture& texture, Rect src, Rect dst, Color tint,
                                  float rotationDeg) {
    // An opaque picture drawn straight is a plain copy: blending it per pixel costs a
    // full-screen backdrop several milliseconds a frame on a software renderer.
    const bool copy = rotationDeg == 0.f && tint.a >= 1.f && texture.Opaque();
    renderer_.DrawTexture(texture, src, dst, tint, rotationDeg, false, false,
                          copy ? BlendMode::None : BlendMode::Blend);
}

void RendererPainter::DrawRect(Rect dst, Color color) {
    renderer_.DrawFilledRect(dst, color);
}

void RendererPainter::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices) {
    renderer_.DrawGeometry(texture, vertices);
}

void RendererPainter::SetClip(std::optional<Rect> clip) {
    renderer_.SetClipRect(clip);
}

TexturePtr RendererPainter::Bake(int width, int height,
                                 const std::function<void(Renderer&)>& draw) {
    TexturePtr target = renderer_.CreateTargetTexture(width, height);
    // When the target cannot be begun, neither draw nor EndTarget runs, so EndTarget is only
    // reached after a successful BeginTarget. The callback draws straight on the renderer, not
    // through this painter.
    if (!target || !renderer_.BeginTarget(*target)) {
        return nullptr;
    }
    draw(renderer_);
    renderer_.EndTarget();
    return target;
}

TexturePtr RendererPainter::CreateTexture(SDL_Surface& surface) {
    auto texture = renderer_.CreateTextureFromSurface(surface);
    if (!texture) {
        // The caller gets just a null pointer, so the renderer's reason is logged here before it
        // is lost.
        Log::Error("[RendererPainter::CreateTexture] {}", texture.error().message);
        return nullptr;
    }
    return *texture;
}

}  // namespace engine
