// engine::json::Parse: any bytes give a value or an Error, never a throw, a crash or
// a value nested deeper than the limit; what parses prints and parses back equal.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Container nesting of a value, walked without recursion.
int Depth(const engine::json::Value& root) {
    int deepest = 0;
    std::vector<std::pair<const engine::json::Value*, int>> todo{{&root, 0}};
    while (!todo.empty()) {
        auto [v, d] = todo.back();
        todo.pop_back();
        if (v->is_structured()) {
            deepest = std::max(deepest, d + 1);
            for (const auto& child : *v) {
                todo.emplace_back(&child, d + 1);
            }
        }
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    return fuzz::Run([&] {
        auto text = fuzz::Text(data, size);

        auto value = engine::json::Parse(text);
        if (value) {
            FUZZ_CHECK(Depth(*value) <= engine::json::Limits{}.maxDepth);
            std::string printed = value->dump();
            auto again = engine::json::Parse(printed);
            FUZZ_CHECK(again.has_value());
            FUZZ_CHECK(*again == *value);
        } else {
            FUZZ_CHECK(!value.error().message.empty());
        }

        // Tight limits hold for every input, whether or not it parses with the defaults.
        constexpr engine::json::Limits tight{.maxBytes = 256, .maxDepth = 3};
        auto small = engine::json::Parse(text, tight);
        if (small) {
            FUZZ_CHECK(size <= tight.maxBytes);
            FUZZ_CHECK(Depth(*small) <= tight.maxDepth);
            FUZZ_CHECK(value.has_value() && *small == *value);
        }
    });
}
