#pragma once
// Builds bundle bytes in memory. Output depends only on the entries added and their
// order: every entry gets the same timestamp and regular-file attributes, so packing
// the same folder twice gives byte-identical bundles. PNGs (already compressed) are
// stored; other entries are deflated.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"

namespace engine {

class BundleWriter {
public:
    enum class Compression { Auto, Store, Deflate };

    // Refuses names the reader would refuse, and names added before.
    Result<void> Add(std::string_view name, std::span<const std::uint8_t> data,
                     Compression compression = Compression::Auto);
    Result<void> Add(std::string_view name, std::string_view data,
                     Compression compression = Compression::Auto);

    Result<std::vector<std::uint8_t>> Build() const;

private:
    struct Entry {
        std::string name;
        std::vector<std::uint8_t> data;
        bool store = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
