/*
 * Covers the whole life of a bundle, a zip archive of scene files: BundleWriter builds the bytes,
 * AtomicFile puts them on disk beside a manifest of size and hash, and Bundle opens them from
 * memory, shared memory or a path. Names, entry types and size limits are checked at open, while
 * an entry's checksum and real length come into play when it is read. Bad input must come back as
 * an error value, in most tests with exactly one logged error. Two seeded random tests damage real
 * bundles to exercise both stages.
 */
#include "engine/bundle/Bundle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/bundle/AtomicFile.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Log.h"
#include "tests/engine/bundle/ZipFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using bundle_test::Bytes;
using bundle_test::MakeZip;
using bundle_test::RawEntry;
using bundle_test::Text;
using engine::Bundle;
using engine::BundleWriter;
using engine::Manifest;

namespace {

const std::string kSceneJson = R"({"name":"kitchen_01","nodes":[]})";
// Not real PNGs: the bundle layer never decodes them.
const std::string kBackground = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, 'b');
const std::string kPatch = std::string("\x89PNG\r\n\x1a\n", 8) + "patch-bytes";

// Builds the three-entry bundle most tests start from. It uses EXPECT because ASSERT returns
// without a value, which does not compile in a function that returns one.
std::vector<std::uint8_t> SceneBundle() {
    BundleWriter writer;
    EXPECT_TRUE(writer.Add("scene.json", kSceneJson));
    EXPECT_TRUE(writer.Add("background.png", kBackground));
    EXPECT_TRUE(writer.Add("items/cup.png", kPatch));
    auto bytes = writer.Build();
    EXPECT_TRUE(bytes) << bytes.error().message;
    return *bytes;
}

// Asks libzip directly for an entry's compression method, so the answer does not depend on the
// Bundle code under test.
int CompressionOf(const std::vector<std::uint8_t>& bytes, const char* name) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer; the vector keeps ownership and must outlive the
    // archive.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &error);
    zip_stat_t st;
    zip_stat(za, name, 0, &st);
    int method = st.comp_method;
    // Closes the archive without writing anything and releases the source, which the archive took
    // over when it was opened.
    zip_discard(za);
    zip_error_fini(&error);
    return method;
}

}  // namespace

TEST(BundleTest, WrittenBundleReadsBackEntryForEntry) {
    auto bytes = SceneBundle();
    auto bundle = Bundle::Open(bytes);
    ASSERT_TRUE(bundle) << bundle.error().message;
    // Names come back in the order they were added, not sorted.
    EXPECT_EQ(bundle->AssetNames(),
              (std::vector<std::string>{"scene.json", "background.png", "items/cup.png"}));
    EXPECT_EQ(*bundle->LoadText("scene.json"), kSceneJson);
    EXPECT_EQ(Text(*bundle->LoadAsset("background.png")), kBackground);
    EXPECT_EQ(Text(*bundle->LoadAsset("items/cup.png")), kPatch);
    // Counts unpacked sizes: 32 + 5008 + 19 = 5059, although the JSON takes up a different number
    // of bytes in deflated form.
    EXPECT_EQ(bundle->TotalBytes(), kSceneJson.size() + kBackground.size() + kPatch.size());
    EXPECT_TRUE(bundle->HasAsset("scene.json"));
    // Asset names must match in full; the extension is not optional here.
    EXPECT_FALSE(bundle->HasAsset("scene"));
}

TEST(BundleTest, PngsAreStoredAndTheRestDeflated) {
    auto bytes = SceneBundle();
    // The background is mostly one repeated letter and would shrink a lot, so storing it is a rule
    // for PNGs and not the result of trying compression. StoredBytes relies on this rule, as only
    // stored entries can be viewed in place.
    EXPECT_EQ(CompressionOf(bytes, "background.png"), ZIP_CM_STORE);
    EXPECT_EQ(CompressionOf(bytes, "items/cup.png"), ZIP_CM_STORE);
    EXPECT_EQ(CompressionOf(bytes, "scene.json"), ZIP_CM_DEFLATE);
}

TEST(BundleTest, BuildingTwiceGivesIdenticalBytes) {
    // Equal bytes give an equal size and hash, so a manifest made from one build also fits another
    // build of the same content.
    EXPECT_EQ(SceneBundle(), SceneBundle());
}

TEST(BundleTest, WriterRefusesNamesTheReaderWouldRefuse) {
    BundleWriter writer;
    EXPECT_FALSE(writer.Add("../scene.json", "x"));
    EXPECT_FALSE(writer.Add("/scene.json", "x"));
    EXPECT_TRUE(writer.Add("scene.json", "x"));
    // A second entry under a taken name is refused even though its content differs.
    EXPECT_FALSE(writer.Add("scene.json", "y"));
    // A writer with no entries fails to build, matching the reader, which refuses an empty
    // archive.
    EXPECT_FALSE(BundleWriter().Build());
}

TEST(BundleTest, OpensFromFileAndVerifiedAgainstItsManifest) {
    test_support::TempDir dir;
    auto bytes = SceneBundle();
    const auto path = dir.Path() / "kitchen_01";
    ASSERT_TRUE(engine::AtomicFile::Write(path, bytes));
    // PathFor derives the manifest's place from the bundle's path, so writer and checker agree on
    // it without passing a second name around.
    ASSERT_TRUE(engine::AtomicFile::Write(Manifest::PathFor(path), Manifest::Of(bytes).ToJson()));

    auto plain = Bundle::Open(path);
    ASSERT_TRUE(plain) << plain.error().message;
    EXPECT_EQ(*plain->LoadText("scene.json"), kSceneJson);

    // OpenVerified is handed the manifest as an object, whereas VerifyFiles below reads it from
    // its own file.
    auto verified = Bundle::OpenVerified(path, Manifest::Of(bytes));
    ASSERT_TRUE(verified) << verified.error().message;
    EXPECT_EQ(Text(*verified->LoadAsset("background.png")), kBackground);

    test_support::LogCapture log;
    EXPECT_TRUE(Bundle::VerifyFiles(path, Manifest::PathFor(path)));
    EXPECT_TRUE(log.Errors().empty());
}

TEST(BundleTest, MovedBundleStillReads) {
    // The vector passed in is a temporary that is gone after this statement, so the bundle has to
    // hold the bytes itself for the later read to work.
    auto bundle = Bundle::Open(SceneBundle());
    ASSERT_TRUE(bundle);
    Bundle moved = std::move(*bundle);
    // The target of the move already has an archive open, which makes the assignment replace a
    // live one instead of filling an empty object.
    auto other = Bundle::Open(SceneBundle());
    ASSERT_TRUE(other);
    *other = std::move(moved);
    EXPECT_EQ(*other->LoadText("scene.json"), kSceneJson);
}

// Each case: a file whose manifest does not vouch for it.
TEST(BundleTest, ManifestMismatchesAreRefusedWithOneLogLine) {
    const auto good = SceneBundle();
    const Manifest manifest = Manifest::Of(good);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        Manifest manifest;
    };
    auto flipped = good;
    // Flipping one bit keeps the length, so the size check passes and only the hash can catch it.
    flipped[flipped.size() / 2] ^= 0x01;
    Manifest wrongSize = manifest;
    wrongSize.size += 1;
    Manifest wrongHash = manifest;
    // Exchanges one hex digit for another, so the hash stays well formed and fails by comparison,
    // not by parsing.
    wrongHash.sha256[0] = wrongHash.sha256[0] == '0' ? '1' : '0';
    Manifest huge = manifest;
    // 2^40 bytes is one tebibyte, a size claim that has to be refused whatever the file really
    // holds.
    huge.size = 1ull << 40;
    const std::vector<Case> cases = {
        {"wrong size", good, wrongSize},
        {"wrong hash", good, wrongHash},
        {"one byte changed", flipped, manifest},
        {"truncated file", {good.begin(), good.begin() + good.size() / 2}, manifest},
        {"larger than any bundle", good, huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempDir dir;
        const auto path = dir.Path() / "scene";
        ASSERT_TRUE(engine::AtomicFile::Write(path, c.file));
        ASSERT_TRUE(engine::AtomicFile::Write(Manifest::PathFor(path), c.manifest.ToJson()));
        {
            // The two ways of checking get a capture each, so each must log its own single error.
            test_support::LogCapture log;
            EXPECT_FALSE(Bundle::OpenVerified(path, c.manifest));
            EXPECT_EQ(log.Errors().size(), 1u);
        }
        {
            test_support::LogCapture log;
            EXPECT_FALSE(Bundle::VerifyFiles(path, Manifest::PathFor(path)));
            EXPECT_EQ(log.Errors().size(), 1u);
        }
    }
}

TEST(BundleTest, VerifyFilesNeedsBothFilesAndAReadableManifest) {
    test_support::TempDir dir;
    const auto bytes = SceneBundle();
    const auto path = dir.Path() / "scene";
    ASSERT_TRUE(engine::AtomicFile::Write(path, bytes));
    {
        test_support::LogCapture log;
        EXPECT_FALSE(Bundle::VerifyFiles(path, Manifest::PathFor(path)));
        EXPECT_TRUE(log.Errors().empty());  // absent is ordinary, told at information level
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // Valid JSON with a size but no hash: the manifest file is there but cannot be used, which is
    // logged as an error, unlike an absent one.
    ASSERT_TRUE(engine::AtomicFile::Write(Manifest::PathFor(path), "{\"size\":1}"));
    test_support::LogCapture log;
    EXPECT_FALSE(Bundle::VerifyFiles(path, Manifest::PathFor(path)));
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Archives a hostile server or a damaged disk could hand over: each is refused at
// open, cleanly and with one log line.
TEST(BundleTest, HostileArchivesAreRefusedWithOneLogLine) {
    const std::string png = "\x89PNG-data";
    // The archive is made with distinct names and then patched in its bytes. Both names are five
    // characters long, so no offset inside the zip moves and the duplicate is the only thing
    // wrong.
    auto duplicate = MakeZip({{"scene.json", "{}"}, {"a.png", png}, {"b.png", png}});
    bundle_test::ReplaceAll(duplicate, "b.png", "a.png");
    auto good = SceneBundle();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The octal modes mark a symbolic link (0120777) and a character device (0020644). The bomb is
    // 8 MiB of zeros, which deflates to a tiny fraction of that. Cutting 30 bytes off the end
    // damages the closing record that a zip is located by, and the 22-byte "empty archive" is such
    // a record alone, listing no entries.
    const std::vector<Case> cases = {
        {"dot-dot entry", MakeZip({{"scene.json", "{}"}, {"../evil.png", png}})},
        {"dot-dot inside", MakeZip({{"scene.json", "{}"}, {"a/../../evil.png", png}})},
        {"absolute name", MakeZip({{"/etc/evil.png", png}})},
        {"backslash name", MakeZip({{"..\\evil.png", png}})},
        {"drive name", MakeZip({{"C:evil.png", png}})},
        {"empty part", MakeZip({{"a//b.png", png}})},
        {"directory entry", MakeZip({{"scene.json", "{}"}, {"dir/", ""}})},
        {"symlink entry",
         MakeZip({{"scene.json", "{}"}, {"link.png", "/etc/passwd", false, 0120777}})},
        {"device entry", MakeZip({{"dev.png", "x", false, 0020644}})},
        {"duplicate names", duplicate},
        {"compression bomb",
         MakeZip({{"scene.json", "{}"}, {"bomb.json", std::string(8 << 20, '\0'), true}})},
        {"truncated zip", {good.begin(), good.begin() + good.size() - 30}},
        {"zip cut in half", {good.begin(), good.begin() + good.size() / 2}},
        {"not a zip", Bytes("{\"scene\":true}")},
        {"empty archive", Bytes(std::string("PK\x05\x06", 4) + std::string(18, '\0'))},
        {"no bytes", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::LogCapture log;
        auto bundle = Bundle::Open(c.bytes);
        EXPECT_FALSE(bundle);
        EXPECT_EQ(log.Errors().size(), 1u);
        // The one error must also carry the tag of Open, so it is known which step refused the
        // archive.
        EXPECT_EQ(log.Count("[Bundle::Open]"), 1u);
    }
}

TEST(BundleTest, CapsOnEntriesAndBytesApply) {
    // Three entries of 1, 2 and 3 bytes, 6 in total. Each cap below sits one under what the
    // archive needs (2 entries, 2 bytes, 5 bytes, archive size less one) while the others keep
    // their defaults; the last line shows that the defaults accept it.
    auto three = MakeZip({{"a.png", "1"}, {"b.png", "22"}, {"c.png", "333"}});
    Bundle::Limits fewEntries;
    fewEntries.maxEntries = 2;
    EXPECT_FALSE(Bundle::Open(three, fewEntries));
    Bundle::Limits smallEntry;
    smallEntry.maxEntryBytes = 2;
    EXPECT_FALSE(Bundle::Open(three, smallEntry));
    Bundle::Limits smallTotal;
    smallTotal.maxTotalBytes = 5;
    EXPECT_FALSE(Bundle::Open(three, smallTotal));
    Bundle::Limits smallArchive;
    smallArchive.maxArchiveBytes = three.size() - 1;
    EXPECT_FALSE(Bundle::Open(three, smallArchive));
    EXPECT_TRUE(Bundle::Open(three));
}

TEST(BundleTest, EntryHoldingMoreThanItDeclaresIsNotReadPastItsSize) {
    // 1000 bytes declared as 10 in both headers: opening passes (the sizes agree),
    // reading must stop at 10 and fail rather than return more.
    auto bytes = MakeZip({{"scene.json", std::string(1000, 'A'), true}});
    // 1000 is 0x3E8, written low byte first as e8 03 00 00, and 0a is 10. The compressed size is a
    // different number, so it keeps its value and the deflated data can still be found.
    bundle_test::ReplaceAll(bytes, std::string("\xe8\x03\x00\x00", 4),
                            std::string("\x0a\x00\x00\x00", 4));
    auto bundle = Bundle::Open(bytes);
    ASSERT_TRUE(bundle) << bundle.error().message;
    test_support::LogCapture log;
    EXPECT_FALSE(bundle->LoadText("scene.json"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(BundleTest, CorruptedStoredDataFailsItsChecksumOnRead) {
    auto bytes = MakeZip({{"a.png", std::string(300, 'p')}});
    // Only the last byte changes and the length stays, so the archive's structure is intact and
    // Open passes. The checksum covers the content, which is not compared until the entry is read.
    bundle_test::ReplaceAll(bytes, std::string(300, 'p'), std::string(299, 'p') + "q");
    auto bundle = Bundle::Open(bytes);
    ASSERT_TRUE(bundle);
    test_support::LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset("a.png"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(BundleTest, MissingAssetIsAnErrorValue) {
    auto bundle = Bundle::Open(SceneBundle());
    ASSERT_TRUE(bundle);
    test_support::LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset("missing.png"));
    // A name that breaks the naming rules is reported like a missing one, each failed load adding
    // one error.
    EXPECT_FALSE(bundle->LoadText("../scene.json"));
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(BundleTest, EntryNameAllowList) {
    // Between them these names use letters of both cases, digits, dot, underscore, hyphen and
    // slash as a separator.
    for (const char* ok : {"scene.json", "bg.png", "items/cup_01.png", "a-b.c_d", "A/B/C.PNG"}) {
        EXPECT_TRUE(Bundle::IsAllowedEntryName(ok)) << ok;
    }
    // Refused are empty names, empty parts, parts that are just one or two dots, and characters
    // outside that set, such as space, colon, backslash, tab and non-ASCII bytes.
    for (const char* bad : {"", ".", "..", "../a", "a/..", "a/./b", "/a", "a/", "a//b", "a\\b",
                            "a b", "a:b", "caf\xc3\xa9.png", "a\tb"}) {
        EXPECT_FALSE(Bundle::IsAllowedEntryName(bad)) << bad;
    }
    // Made of an allowed letter only, so length is the sole reason for refusing 256 characters.
    EXPECT_FALSE(Bundle::IsAllowedEntryName(std::string(256, 'a')));
}

// Seeded damage to every part of a real bundle: opening and reading either work or
// fail cleanly; run under ASan/UBSan this is the reader's crash check.
TEST(BundleTest, RandomlyDamagedBundlesFailCleanly) {
    const auto good = SceneBundle();
    // A fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 rng(20261223);
    test_support::LogCapture log;
    engine::Log::SetLevel(engine::LogLevel::Off);  // a thousand refusals need not scroll by
    int opened = 0;
    for (int round = 0; round < 1500; ++round) {
        auto bytes = good;
        // One to four edits per round, each overwriting a byte, flipping a bit or cutting off the
        // end.
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // Taken from the current size, since an earlier edit in the same round may have
            // shortened the bytes.
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 3) {
                case 0:
                    bytes[at] = static_cast<std::uint8_t>(rng());
                    break;
                case 1:
                    bytes[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                    break;
                default:
                    // At least one byte must remain, because a further edit computes a remainder
                    // by the size and would divide by zero.
                    bytes.resize(std::max<std::size_t>(1, at));
                    break;
            }
        }
        auto bundle = Bundle::Open(bytes);
        if (!bundle) {
            continue;
        }
        ++opened;
        for (const auto& name : bundle->AssetNames()) {
            // An archive that opens may still fail here on a damaged entry, so a failed read is
            // accepted; a successful one may not exceed the total of all entries.
            auto data = bundle->LoadAsset(name);
            if (data) {
                EXPECT_LE(data->size(), bundle->TotalBytes());
            }
        }
    }
    engine::Log::SetLevel(engine::LogLevel::Info);
    // Damage in the stored picture bytes leaves the archive openable: both paths ran.
    EXPECT_GT(opened, 100);
    EXPECT_LT(opened, 1500);
}

TEST(BundleTest, StoredEntriesAreSeenInPlaceAsTheBytesTheyRead) {
    // One archive comes from BundleWriter and the other from the test helper, so viewing in place
    // does not depend on how our own writer lays out its entries.
    const auto ours = SceneBundle();
    const auto theirs = MakeZip({{"a.png", std::string(3000, 'a')},
                                 {"notes.txt", std::string(4000, 'n'), true},
                                 {"b/c.png", "c-bytes"}});
    for (const auto* bytes : {&ours, &theirs}) {
        auto bundle = Bundle::Open(*bytes);
        ASSERT_TRUE(bundle) << bundle.error().message;
        int seen = 0;
        for (const auto& name : bundle->AssetNames()) {
            SCOPED_TRACE(name);
            const auto view = bundle->StoredBytes(name);
            // In both archives the PNGs are exactly the stored entries, so the extension predicts
            // which ones give a view. Each archive has two, which is the count expected below.
            const bool stored = name.ends_with(".png");
            ASSERT_EQ(view.has_value(), stored);
            if (stored) {
                ++seen;
                EXPECT_EQ(Text(std::vector<std::uint8_t>(view->begin(), view->end())),
                          Text(*bundle->LoadAsset(name)));
            }
        }
        EXPECT_EQ(seen, 2);
        EXPECT_FALSE(bundle->StoredBytes("missing.png"));
    }
    // Read from its file on demand, a bundle holds no bytes to see.
    test_support::TempDir dir;
    ASSERT_TRUE(engine::AtomicFile::Write(dir.Path() / "b", ours));
    auto onDemand = Bundle::Open(dir.Path() / "b");
    ASSERT_TRUE(onDemand);
    EXPECT_FALSE(onDemand->StoredBytes("background.png"));

    // Damaged anywhere: whatever is still seen in place is what the entry reads back as.
    std::mt19937 rng(20261225);
    engine::Log::SetLevel(engine::LogLevel::Off);
    for (int round = 0; round < 600; ++round) {
        auto bytes = ours;
        for (int e = 0; e < 3; ++e) {
            // Bytes are overwritten but not removed here, so the length is the same in every
            // round.
            bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        }
        auto bundle = Bundle::Open(bytes);
        if (!bundle) {
            continue;
        }
        for (const auto& name : bundle->AssetNames()) {
            auto view = bundle->StoredBytes(name);
            auto read = bundle->LoadAsset(name);
            // A view and a checked read can fail independently on damaged data, so they are
            // compared only when both succeed.
            if (view && read) {
                ASSERT_TRUE(std::ranges::equal(*view, *read)) << name << " in round " << round;
            }
        }
    }
    engine::Log::SetLevel(engine::LogLevel::Info);
}

TEST(BundleTest, SharedBytesAreReadWhereTheyLieAndKeptAliveByTheBundle) {
    const auto built = SceneBundle();
    auto shared = std::make_shared<const std::string>(built.begin(), built.end());
    // The address is noted before the local pointer is dropped. It remains valid because the
    // bundle keeps the string alive.
    const auto* const begin = reinterpret_cast<const std::uint8_t*>(shared->data());
    auto bundle = Bundle::Open(shared);
    ASSERT_TRUE(bundle) << bundle.error().message;
    // Observes the string without owning it, so the checks that follow show who still holds it.
    std::weak_ptr<const std::string> held = shared;
    shared.reset();
    ASSERT_FALSE(held.expired());
    const auto view = bundle->StoredBytes("background.png");
    ASSERT_TRUE(view);
    // The view lies within the caller's own buffer, which proves that the picture was not copied
    // on the way.
    EXPECT_GE(view->data(), begin);
    EXPECT_LE(view->data() + view->size(), begin + built.size());
    EXPECT_EQ(Text(*bundle->LoadAsset("background.png")), kBackground);
    EXPECT_TRUE(bundle->VerifyAgainst(Manifest::Of(built)));
    {
        // The move must hand over the hold on the string entirely. When this inner object ends,
        // the string has to go too, even though the moved-from bundle still exists.
        Bundle moved = std::move(*bundle);
        EXPECT_EQ(*moved.LoadText("scene.json"), kSceneJson);
        EXPECT_FALSE(held.expired());
    }
    EXPECT_TRUE(held.expired());
    // A null pointer is answered with an error, like any other unreadable input.
    EXPECT_FALSE(Bundle::Open(std::shared_ptr<const std::string>()));
}

TEST(BundleTest, SomethingOtherThanAFileIsRefusedWithoutWaiting) {
    test_support::TempDir dir;
    const auto fifo = dir.Path() / "fifo";
    // Opening a FIFO for reading normally blocks until some writer appears. With no writer here,
    // an ordinary blocking open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto manifest = Manifest::Of(SceneBundle());
    EXPECT_FALSE(Bundle::OpenVerified(fifo, manifest));
    // A directory is refused the same way, whether or not a manifest is given.
    EXPECT_FALSE(Bundle::OpenVerified(dir.Path(), manifest));
    EXPECT_FALSE(Bundle::Open(fifo));
    EXPECT_FALSE(Bundle::Open(dir.Path()));
    EXPECT_FALSE(Bundle::Open(dir.Path() / "absent"));
}
