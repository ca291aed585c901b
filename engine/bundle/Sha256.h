#pragma once
// SHA-256 over OpenSSL's digest core, fed in pieces so a file never has to be
// held whole just to be hashed. Any thread; one hasher per thread at a time.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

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
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
