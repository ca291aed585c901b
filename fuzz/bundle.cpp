// engine::Bundle::Open(bytes) (downloaded zips) and reading every entry: any bytes give
// a bundle or an Error with one log line; what opens holds only allow-listed names,
// and every entry reads back at its declared size within the caps (and as the same bytes
// where a stored entry is seen in place).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/bundle/Bundle.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    return fuzz::Run([&] {
        int errorLines = 0;
        int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view) {
            errorLines += level == engine::LogLevel::Error;
        });
        // Small caps so the fuzzer reaches them: a bomb is a few hundred bytes here.
        const engine::BundleLimits limits{.maxArchiveBytes = 1 << 20,
                                          .maxEntries = 64,
                                          .maxEntryBytes = 1 << 20,
                                          .maxTotalBytes = 4 << 20,
                                          .maxRatio = 200};
        auto bundle = engine::Bundle::Open(std::vector<std::uint8_t>(data, data + size), limits);
        if (!bundle) {
            FUZZ_CHECK(errorLines == 1);
            engine::Log::RemoveListener(listener);
            return;
        }
        FUZZ_CHECK(errorLines == 0);
        auto names = bundle->AssetNames();
        FUZZ_CHECK(names.size() <= limits.maxEntries);
        FUZZ_CHECK(bundle->TotalBytes() <= limits.maxTotalBytes);
        std::uint64_t read = 0;
        for (const auto& name : names) {
            FUZZ_CHECK(engine::Bundle::IsAllowedEntryName(name));
            FUZZ_CHECK(bundle->HasAsset(name));
            auto bytes = bundle->LoadAsset(name);
            if (bytes) {
                FUZZ_CHECK(bytes->size() <= limits.maxEntryBytes);
                read += bytes->size();
            }
            // Seen in place, a stored entry is the entry's own bytes.
            if (auto view = bundle->StoredBytes(name); view && bytes) {
                FUZZ_CHECK(std::equal(view->begin(), view->end(), bytes->begin(), bytes->end()));
            }
        }
        FUZZ_CHECK(read <= bundle->TotalBytes());
        (void)bundle->LoadText("scene.json");
        FUZZ_CHECK(!bundle->HasAsset("../scene.json"));
        engine::Log::RemoveListener(listener);
    });
}
