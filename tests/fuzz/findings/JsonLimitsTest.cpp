// The limits every outside JSON text passes through, at the sizes a fuzzer cannot reach.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "src/data/GameConfig.h"

namespace {

// Gives well-formed JSON of exactly that many levels: Nested(2) is "[[]]".
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonLimits, SizeCapIsEightMebibytes) {
    const std::size_t cap = engine::json::Limits{}.maxBytes;
    ASSERT_EQ(cap, 8u * 1024 * 1024);
    // The two quotes fill the remaining bytes, so the text is exactly at the cap. The space added
    // next is legal JSON, which leaves size as the reason for refusal.
    std::string atCap = "\"" + std::string(cap - 2, 'a') + "\"";
    EXPECT_TRUE(engine::json::Parse(atCap).has_value());
    std::string over = atCap + " ";
    auto r = engine::json::Parse(over);
    ASSERT_FALSE(r.has_value());
    EXPECT_NE(r.error().message.find("over the limit"), std::string::npos);
}

TEST(JsonLimits, DepthSixtyFourParsesSixtyFiveDoesNot) {
    EXPECT_TRUE(engine::json::Parse(Nested(64)).has_value());
    EXPECT_FALSE(engine::json::Parse(Nested(65)).has_value());
    // The object is a level too: 1 + 64 = 65.
    EXPECT_FALSE(engine::json::Parse(R"({"a":)" + Nested(64) + "}").has_value());
}

TEST(JsonLimits, MillionDeepTextIsAnErrorNotAStackOverflow) {
    EXPECT_FALSE(engine::json::Parse(Nested(1'000'000)).has_value());
    EXPECT_FALSE(engine::json::Parse(std::string(1'000'000, '[')).has_value());
    // Four million bytes are under the size cap, so the refusal cannot come from it.
    EXPECT_FALSE(GameConfig::CreateFromJSON(std::string(4'000'000, '{')).has_value());
}

}  // namespace
