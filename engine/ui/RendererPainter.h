/*
 * Lets UI code draw through the painter interface without knowing the renderer; the calls are
 * passed on, and the only member is the renderer reference.
 */
#pragma once
// IUiPainter over engine::Renderer.

#include "engine/render/Renderer.h"
#include "engine/ui/IUiPainter.h"

namespace engine {

// Not final: tests take away or count some of its calls.
class RendererPainter : public IUiPainter {
public:
    explicit RendererPainter(Renderer& renderer) : renderer_(renderer) {}

    void DrawTexture(const Texture& texture, Rect src, Rect dst, Color tint,
                     float rotationDeg) override;
    void DrawRect(Rect dst, Color color) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices) override;
    void SetClip(std::optional<Rect> clip) override;
    TexturePtr CreateTexture(SDL_Surface& surface) override;
    SDL_Surface* SoftwareTarget() override { return renderer_.SoftwareTarget(); }
    // The callback is moved on to the renderer, and the key goes through unread.
    void DrawOnCpu(Rect bounds, std::uint64_t key, Renderer::CpuDraw draw) override {
        renderer_.DrawOnCpu(bounds, key, std::move(draw));
    }
    TexturePtr Bake(int width, int height, const std::function<void(Renderer&)>& draw) override;

private:
    // Held by reference and not owned: the renderer must outlive the painter.
    Renderer& renderer_;
};

}  // namespace engine
