#pragma once
// A streaming texture held locked, its own pixel memory open for writing (on any thread,
// while the main thread neither draws nor frees it). Made by Renderer::LockNewArgbTexture
// on the main thread; unlocked there, by Renderer::AdoptLockedTexture or by going out of
// scope (which frees it). Moves only. Its pixels count in `memory` while it is locked.

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/render/PictureMemory.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class LockedTexture {
public:
    LockedTexture() = default;
    LockedTexture(UniqueTexture texture, PixelTarget target,
                  std::shared_ptr<PictureMemory> memory = {})
        : texture_(std::move(texture)), target_(target), memory_(std::move(memory)) {
        if (memory_) {
            memory_->Add(Bytes());
        }
    }
    ~LockedTexture() { Unlock(); }
    LockedTexture(LockedTexture&& other) noexcept
        : texture_(std::move(other.texture_)),
          target_(std::exchange(other.target_, {})),
          memory_(std::move(other.memory_)) {}
    LockedTexture& operator=(LockedTexture&& other) noexcept {
        if (this != &other) {
            Unlock();
            texture_ = std::move(other.texture_);
            target_ = std::exchange(other.target_, {});
            memory_ = std::move(other.memory_);
        }
        return *this;
    }
    LockedTexture(const LockedTexture&) = delete;
    LockedTexture& operator=(const LockedTexture&) = delete;

    explicit operator bool() const { return texture_ != nullptr; }
    const PixelTarget& Target() const { return target_; }
    // Unlocked, handed over; the pixels written stay.
    UniqueTexture Release() {
        Unlock();
        target_ = {};
        return std::move(texture_);
    }

private:
    std::size_t Bytes() const {
        return static_cast<std::size_t>(target_.width) * static_cast<std::size_t>(target_.height) *
               4;
    }
    void Unlock() {
        if (texture_ && target_.pixels) {
            SDL_UnlockTexture(texture_.get());
            target_.pixels = nullptr;
            if (memory_) {
                memory_->Remove(Bytes());
                memory_.reset();
            }
        }
    }

    UniqueTexture texture_;
    PixelTarget target_;
    std::shared_ptr<PictureMemory> memory_;
};

}  // namespace engine
