#include "engine/bundle/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <cassert>
#include <cstdlib>

namespace engine {

void Sha256::CtxDeleter::operator()(evp_md_ctx_st* ctx) const {
    EVP_MD_CTX_free(ctx);
}

namespace {

void Start(EVP_MD_CTX* ctx) {
    // Failing to set up a digest that OpenSSL always has is not an outside-world fault.
    if (EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1) {
        std::abort();
    }
}

}  // namespace

Sha256::Sha256() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_) {
        std::abort();
    }
    Start(ctx_.get());
}

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Update(std::span<const std::uint8_t> bytes) {
    assert(ctx_);
    if (!bytes.empty() && EVP_DigestUpdate(ctx_.get(), bytes.data(), bytes.size()) != 1) {
        std::abort();
    }
}

void Sha256::Update(std::string_view bytes) {
    Update(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string Sha256::FinishHex() {
    assert(ctx_);
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx_.get(), digest.data(), &length) != 1) {
        std::abort();
    }
    Start(ctx_.get());
    return Hex(std::span(digest.data(), length));
}

std::string Sha256::Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0f]);
    }
    return out;
}

}  // namespace engine
