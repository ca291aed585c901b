/*
 * Checks that a manifest made from bytes carries their length and SHA-256, and that it comes back
 * unchanged from JSON text and from a file. Hand-written JSON then shows what the parser takes and
 * what it refuses: upper-case digests are lowered, and a refusal is a result that tests false. The
 * last test drives the hasher directly, because a digest must not depend on how the input was
 * split into updates.
 */
#include "engine/bundle/Manifest.h"

#include <gtest/gtest.h>

#include "engine/bundle/Sha256.h"
#include "tests/support/TempDir.h"

using engine::Manifest;

TEST(ManifestTest, DescribesBytesAndRoundTripsThroughText) {
    const std::string data = "abc";
    // The explicit 3 leaves the string's terminator out of the span; with it the size would be 4
    // and the digest a different one.
    const auto m = Manifest::Of(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), 3));
    EXPECT_EQ(m.size, 3u);
    // The FIPS 180-2 test vector for "abc".
    EXPECT_EQ(m.sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    auto back = Manifest::Parse(m.ToJson());
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(*back, m);

    test_support::TempDir dir;
    const auto path = dir.Path() / "x.manifest";
    ASSERT_TRUE(m.WriteFile(path));
    EXPECT_EQ(*Manifest::ReadFile(path), m);
    EXPECT_EQ(Manifest::PathFor(dir.Path() / "x"), path);
}

TEST(ManifestTest, UpperCaseDigestIsAccepted) {
    const std::string hex(64, 'A');
    auto m = Manifest::Parse(R"({"format_version":1,"size":5,"sha256":")" + hex + "\"}");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->sha256, std::string(64, 'a'));
}

TEST(ManifestTest, ManifestsThatVouchForNothingAreRefused) {
    const std::string hex(64, 'a');
    // The digest cases are off by one character: hex.substr(1) has 63 digits, and appending "g"
    // restores the length of 64 but not a hex value. In the last text the three required fields
    // are valid, so the extra member with its 5000 spaces has to be what gets it refused.
    const std::string cases[] = {
        "",
        "[]",
        "not json",
        R"({"size":5,"sha256":")" + hex + "\"}",
        R"({"format_version":2,"size":5,"sha256":")" + hex + "\"}",
        R"({"format_version":"1","size":5,"sha256":")" + hex + "\"}",
        R"({"format_version":1,"sha256":")" + hex + "\"}",
        R"({"format_version":1,"size":0,"sha256":")" + hex + "\"}",
        R"({"format_version":1,"size":-5,"sha256":")" + hex + "\"}",
        R"({"format_version":1,"size":"5","sha256":")" + hex + "\"}",
        R"({"format_version":1,"size":5.5,"sha256":")" + hex + "\"}",
        R"({"format_version":1,"size":5})",
        R"({"format_version":1,"size":5,"sha256":")" + hex.substr(1) + "\"}",
        R"({"format_version":1,"size":5,"sha256":")" + hex.substr(1) + "g\"}",
        R"({"format_version":1,"size":5,"sha256":")" + hex + "\",\"pad\":\"" +
            std::string(5000, ' ') + "\"}",
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(Manifest::Parse(text)) << text.substr(0, 80);
    }
}

TEST(Sha256Test, StreamedPiecesGiveTheWholeDigest) {
    engine::Sha256 whole;
    whole.Update(std::string_view("hello world"));
    engine::Sha256 pieces;
    pieces.Update(std::string_view("hello "));
    // An empty piece must leave the running state as it was.
    pieces.Update(std::string_view(""));
    pieces.Update(std::string_view("world"));
    const auto digest = whole.FinishHex();
    EXPECT_EQ(digest, pieces.FinishHex());
    EXPECT_EQ(digest, "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9");
    // After finishing, the hasher starts over.
    whole.Update(std::string_view("hello world"));
    EXPECT_EQ(whole.FinishHex(), digest);
}
