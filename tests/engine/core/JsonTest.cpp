/*
 * Exercises reading and writing a plain struct as JSON through the field list given to
 * ENGINE_JSON_RECORD. Problems with a single field are forgiven and leave its default, while text
 * that is malformed, too deeply nested or not an object makes the whole read fail with a message.
 * A byte limit can be set for each parse.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first three defaults are neither empty nor zero, so a field that kept its default can be
// told from one that was merely cleared.
struct Row {
    std::string SceneName = "none";
    int Time = 60;
    float Scale = 1.5f;
    std::vector<int> Items;
};
ENGINE_JSON_RECORD(Row, SceneName, Time, Scale, Items)

TEST(Json, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    auto row = engine::json::ReadRecord<Row>(R"({"Time": 90, "Extra": {"a": 1}})");
    ASSERT_TRUE(row.has_value()) << row.error().message;
    EXPECT_EQ(row->Time, 90);
    EXPECT_EQ(row->SceneName, "none");
    EXPECT_FLOAT_EQ(row->Scale, 1.5f);
}

TEST(Json, WrongTypesFallBackToTheFieldDefault) {
    auto row = engine::json::ReadRecord<Row>(
        R"({"SceneName": 7, "Time": "ninety", "Scale": 2, "Items": [1, "x", 3]})");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->SceneName, "none");
    EXPECT_EQ(row->Time, 60);
    EXPECT_FLOAT_EQ(row->Scale, 2.f);  // integers are numbers too
    EXPECT_TRUE(row->Items.empty());   // a half-read array is not kept
}

TEST(Json, BadTextIsAnErrorValue) {
    struct Case {
        std::string text;
        const char* why;
    };
    std::vector<Case> cases = {
        {"", "empty"},
        {"{\"Time\": 3", "truncated"},
        {"[1,2,3]", "not an object"},
        {"{} trailing", "trailing garbage"},
        {std::string(100, '[') + std::string(100, ']'), "too deep"},
    };
    for (const auto& c : cases) {
        auto row = engine::json::ReadRecord<Row>(c.text);
        EXPECT_FALSE(row.has_value()) << c.why;
        // A failed read must also say why, so an empty message counts as a failure.
        if (!row) {
            EXPECT_FALSE(row.error().message.empty()) << c.why;
        }
    }
}

TEST(Json, SizeCapIsEnforced) {
    std::string text = R"({"SceneName": ")" + std::string(2000, 'a') + R"("})";
    // The text is 2017 bytes long: 2000 letters plus 17 for the key and punctuation. It lies
    // between the two limits.
    EXPECT_FALSE(engine::json::Parse(text, {.maxBytes = 1000}).has_value());
    EXPECT_TRUE(engine::json::Parse(text, {.maxBytes = 4000}).has_value());
}

TEST(Json, RecordRoundTrips) {
    Row row{.SceneName = "kitchen_01", .Time = 45, .Scale = 0.5f, .Items = {1, 2}};
    auto back = engine::json::ReadRecord<Row>(engine::json::WriteRecord(row));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->SceneName, "kitchen_01");
    EXPECT_EQ(back->Time, 45);
    EXPECT_EQ(back->Items, (std::vector<int>{1, 2}));
}

}  // namespace
