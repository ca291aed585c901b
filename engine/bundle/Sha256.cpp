#include "engine/bundle/Sha256.h"

// The digest functions proper, not the EVP layer: EVP's first use sets up OpenSSL's
// provider tables and reads the system's OpenSSL configuration, which maps about 2 MB
// more of the library into every process for one fixed algorithm. Both run the same
// assembly. OpenSSL 3 marks these functions deprecated in favour of EVP.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <array>
#include <cassert>
#include <cstdlib>

namespace engine {

struct Sha256::State {
    SHA256_CTX ctx;
};

namespace {

void Start(SHA256_CTX& ctx) {
    // Setting up a plain in-memory digest cannot fail in the outside world.
    if (SHA256_Init(&ctx) != 1) {
        std::abort();
    }
}

}  // namespace

Sha256::Sha256() : state_(std::make_unique<State>()) {
    Start(state_->ctx);
}

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Update(std::span<const std::uint8_t> bytes) {
    assert(state_);
    if (!bytes.empty() && SHA256_Update(&state_->ctx, bytes.data(), bytes.size()) != 1) {
        std::abort();
    }
}

void Sha256::Update(std::string_view bytes) {
    Update(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string Sha256::FinishHex() {
    assert(state_);
    std::array<std::uint8_t, SHA256_DIGEST_LENGTH> digest{};
    if (SHA256_Final(digest.data(), &state_->ctx) != 1) {
        std::abort();
    }
    Start(state_->ctx);
    return Hex(digest);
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
