// engine::Manifest::Parse (downloaded beside every bundle): strict, never throws;
// what it accepts vouches for something and prints back to itself.

#include <cstddef>
#include <cstdint>

#include "engine/bundle/Manifest.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    return fuzz::Run([&] {
        auto m = engine::Manifest::Parse(fuzz::Text(data, size));
        if (!m) {
            return;
        }
        FUZZ_CHECK(size <= engine::Manifest::kMaxTextBytes);
        FUZZ_CHECK(m->formatVersion == engine::Manifest::kFormatVersion);
        FUZZ_CHECK(m->size > 0);
        FUZZ_CHECK(m->sha256.size() == 64);
        for (char c : m->sha256) {
            FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        }
        auto again = engine::Manifest::Parse(m->ToJson());
        FUZZ_CHECK(again.has_value() && *again == *m);
    });
}
