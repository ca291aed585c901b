#pragma once
// SHA-256 over OpenSSL's EVP interface, fed in pieces so a file never has to be
// held whole just to be hashed.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace engine {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(Sha256&&) noexcept;
    Sha256& operator=(Sha256&&) noexcept;

    void Update(std::span<const std::uint8_t> bytes);
    void Update(std::string_view bytes);
    // Lower-case hex of the digest; the hasher starts over afterwards.
    std::string FinishHex();

    static std::string Hex(std::span<const std::uint8_t> bytes);

private:
    struct CtxDeleter {
        void operator()(evp_md_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_md_ctx_st, CtxDeleter> ctx_;
};

}  // namespace engine
