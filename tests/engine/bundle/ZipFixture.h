#pragma once
// Hand-made zips for the reader's tests, written with libzip directly so they can
// hold what our own writer refuses to produce.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bundle_test {

struct RawEntry {
    std::string name;
    std::string data;
    bool deflate = false;
    std::optional<std::uint32_t> unixMode;  // e.g. 0120777 for a symlink
};

std::vector<std::uint8_t> MakeZip(const std::vector<RawEntry>& entries);

// Replaces every occurrence of `from` with `to` (same length) in the raw bytes: names
// are stored twice (local header, central directory), so both copies change.
void ReplaceAll(std::vector<std::uint8_t>& bytes, const std::string& from, const std::string& to);

std::string Text(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> Bytes(const std::string& text);

}  // namespace bundle_test
