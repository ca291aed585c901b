#pragma once

namespace engine {

// None copies pixels as they are (fastest; for opaque pictures).
enum class BlendMode { None, Blend, Add, Multiply };

}  // namespace engine
