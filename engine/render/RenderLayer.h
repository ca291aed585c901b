#pragma once
// Puts a node and everything below it on a render layer (0..31). A camera
// draws, and dispatches pointers to, only nodes on layers in its culling mask.
// Nodes with no RenderLayer above them are on layer 0.

#include <cassert>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"

namespace engine {

class RenderLayer : public CloneableBehaviour<RenderLayer> {
public:
    static constexpr int kDefault = 0;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    explicit RenderLayer(int layer = kDefault) : layer_(layer) { assert(layer >= 0 && layer < 32); }

    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        assert(layer >= 0 && layer < 32);
        layer_ = layer;
        GetRuntime().MarkChanged();
    }
    static constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

private:
    int layer_;
};

}  // namespace engine
