// Checks the generated WAV files the way a player's device would meet them:
// a plain 16-bit mono header, no clipping, silence at the ends of effects,
// a seamless music loop and the exact names the game loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/soundgen/Mastering.h"
#include "tools/soundgen/SoundBook.h"
#include "tools/soundgen/SoundGenerator.h"

namespace {

using soundgen::SoundKind;
using soundgen::SoundRecipe;

// A file that the reader rejects leaves every field but error at its default, so its sample list
// is empty and its length works out as 0 seconds.
struct Wav {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
    std::vector<std::int16_t> samples;
    std::string error;
};

// Builds the value from little-endian bytes whatever the host's byte order: 44 AC 00 00 (hex)
// gives 0xAC44, which is 44100. The step through unsigned char matters, because a plain char may
// be signed and AC would then sign-extend and set all the upper bits. The caller must make sure
// that at + 3 lies inside the string.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
// The bytes are promoted to int before the shift and the OR, hence the cast of the whole result
// back to 16 bits.
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// A strict reader of the canonical 44-byte-header layout.
Wav ReadWav(const std::filesystem::path& path) {
    Wav wav;
    // Opening at the end lets tellg report the file size. A file that cannot be opened reports -1,
    // which is clamped to 0, so the buffer stays empty and the length check below rejects it.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string b(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    in.read(b.data(), static_cast<std::streamsize>(b.size()));
    // The length test has to come first: string::compare throws when its start lies past the end,
    // and U16 and U32 do no bounds check of their own.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0 ||
        b.compare(12, 4, "fmt ") != 0 || b.compare(36, 4, "data") != 0) {
        wav.error = "not a canonical WAV";
        return wav;
    }
    // The RIFF size leaves out its own 8-byte prefix and the data size leaves out the whole
    // header. With 1000 samples the file has 2044 bytes, offset 4 must hold 2036 and offset 40
    // must hold 2000. Extra chunks after the samples therefore fail too.
    if (U32(b, 4) != b.size() - 8 || U32(b, 16) != 16 || U32(b, 40) != b.size() - 44) {
        wav.error = "chunk sizes do not match the file";
        return wav;
    }
    wav.format = U16(b, 20);
    wav.channels = U16(b, 22);
    wav.rate = U32(b, 24);
    wav.byteRate = U32(b, 28);
    wav.blockAlign = U16(b, 32);
    wav.bits = U16(b, 34);
    wav.samples.resize((b.size() - 44) / 2);
    // The bytes are copied in the host's order, so the sample values come out right on a
    // little-endian machine, as WAV data is little-endian.
    std::memcpy(wav.samples.data(), b.data() + 44, wav.samples.size() * 2);
    return wav;
}

// Dividing by 32768 maps -32768 to exactly -1.0 and keeps 32767 just under 1.0.
double Full(std::int16_t s) {
    return s / 32768.0;
}

// Each sound is written once per test program, on first use, so a test that
// looks only at effects does not pay for rendering the music.
class SoundGeneratorTest : public ::testing::Test {
protected:
    // Only the recipes are fetched here; the sounds themselves are rendered by FileOf when a test
    // asks for them.
    static void SetUpTestSuite() {
        dir_ = new test_support::TempDir();
        book_ = new std::vector<SoundRecipe>(soundgen::SoundBook::Catalog());
    }
    static void TearDownTestSuite() {
        delete book_;
        delete dir_;
    }
    // The file's presence in the shared folder serves as the cache, so recipe names must be unique
    // or two sounds would share one file. EXPECT is used because ASSERT cannot appear in a
    // function that returns a value; after a failed write the path still goes back to the caller
    // and ReadWav reports the error.
    static std::filesystem::path FileOf(const SoundRecipe& r) {
        const auto path = dir_->Path() / (r.name + ".wav");
        if (!std::filesystem::exists(path)) {
            auto done = soundgen::SoundGenerator::Generate({r}, dir_->Path());
            EXPECT_TRUE(done.has_value()) << done.error().message;
        }
        return path;
    }
    static Wav Load(const SoundRecipe& r) { return ReadWav(FileOf(r)); }

    // These are static because GoogleTest makes a new fixture object for each test, while the
    // folder and the recipes must last for the whole suite.
    static test_support::TempDir* dir_;
    static std::vector<SoundRecipe>* book_;
};

test_support::TempDir* SoundGeneratorTest::dir_ = nullptr;
std::vector<SoundRecipe>* SoundGeneratorTest::book_ = nullptr;

TEST_F(SoundGeneratorTest, EveryFileIsSixteenBitMonoPcmAt44100) {
    for (const SoundRecipe& r : *book_) {
        SCOPED_TRACE(r.name);
        const Wav wav = Load(r);
        ASSERT_TRUE(wav.error.empty()) << wav.error;
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 44100u);
        // One channel of 2 bytes makes a 2-byte block, and 44100 blocks a second make 88200 bytes.
        EXPECT_EQ(wav.byteRate, 88200u);
        EXPECT_EQ(wav.blockAlign, 2);
        EXPECT_EQ(wav.bits, 16);
    }
}

TEST_F(SoundGeneratorTest, DurationsStayInTheirRanges) {
    for (const SoundRecipe& r : *book_) {
        SCOPED_TRACE(r.name);
        // With one channel the sample count is also the frame count: 22050 samples last 0.5
        // seconds.
        const double seconds = static_cast<double>(Load(r).samples.size()) / 44100.0;
        EXPECT_GE(seconds, r.minSeconds);
        EXPECT_LE(seconds, r.maxSeconds);
    }
}

TEST_F(SoundGeneratorTest, NothingClipsAndPeaksStayBelowMinusOneDecibel) {
    // This comes to about 0.891 of full scale, so a peak of 29204 passes and 29205 does not.
    const double ceiling = std::pow(10.0, -1.0 / 20.0);
    for (const SoundRecipe& r : *book_) {
        SCOPED_TRACE(r.name);
        const Wav wav = Load(r);
        int peak = 0;
        for (std::int16_t s : wav.samples) {
            // Working in int gives -32768 the magnitude 32768, which a 16-bit value could not
            // hold.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_LE(peak / 32768.0, ceiling);
        EXPECT_GT(peak / 32768.0, 0.1) << "nearly silent";
    }
}

TEST_F(SoundGeneratorTest, EffectsStartAndEndInSilence) {
    for (const SoundRecipe& r : *book_) {
        if (r.kind != SoundKind::Effect) {
            continue;
        }
        SCOPED_TRACE(r.name);
        const Wav wav = Load(r);
        // This must stop the test on a short file, since front() and back() are undefined on an
        // empty vector.
        ASSERT_GT(wav.samples.size(), 100u);
        // A limit of 0.002 of full scale lets the first sample be at most 65 levels from zero, and
        // the same holds for the last.
        EXPECT_LT(std::abs(Full(wav.samples.front())), 0.002);
        EXPECT_LT(std::abs(Full(wav.samples.back())), 0.002);
    }
}

TEST_F(SoundGeneratorTest, EffectsAreOfComparableLoudness) {
    std::vector<double> levels;
    for (const SoundRecipe& r : *book_) {
        if (r.kind != SoundKind::Effect) {
            continue;
        }
        const Wav wav = Load(r);
        std::vector<float> samples;
        for (std::int16_t s : wav.samples) {
            samples.push_back(static_cast<float>(Full(s)));
        }
        // The factor 20 turns an amplitude ratio into decibels, so the 3 dB spread allowed below
        // means the loudest effect is at most about 1.41 times the quietest.
        levels.push_back(20.0 * std::log10(soundgen::Mastering::ShortTermLoudness(samples)));
    }
    // With no effects in the list minmax_element would return end iterators, which must not be
    // dereferenced.
    ASSERT_FALSE(levels.empty());
    const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(*high - *low, 3.0) << "loudest " << *high << " dB, quietest " << *low << " dB";
}

TEST_F(SoundGeneratorTest, MusicLoopJoinsWithoutAClick) {
    const auto loop = std::find_if(book_->begin(), book_->end(),
                                   [](const SoundRecipe& r) { return r.kind == SoundKind::Loop; });
    ASSERT_NE(loop, book_->end());
    const Wav wav = Load(*loop);
    const auto& s = wav.samples;
    // More than a second of samples keeps n above zero for the modulo below and leaves room for
    // both loudness windows.
    ASSERT_GT(s.size(), 44100u);

    // A cut at the seam is a step: one sample-to-sample jump far larger than the
    // waveform's steps just before and after it (2 ms each way, wrapping round).
    const auto n = static_cast<std::ptrdiff_t>(s.size());
    // C++ keeps the sign of the dividend in %, so n is added and the remainder taken again: at(-1)
    // becomes index n - 1, the last sample. This works only while n is signed.
    auto at = [&](std::ptrdiff_t i) {
        return Full(s[static_cast<std::size_t>(((i % n) + n) % n)]);
    };
    const double seam = std::abs(at(0) - at(-1));
    double around = 0.0;
    // At 44100 samples a second 88 steps are about 2 ms. The step from the last sample to the
    // first is left out of this maximum, so a click there cannot raise its own limit.
    for (std::ptrdiff_t d = 1; d <= 88; ++d) {
        around = std::max({around, std::abs(at(d) - at(d - 1)), std::abs(at(-1 - d) - at(-2 - d))});
    }
    EXPECT_LE(seam, 1.5 * around) << "step at the seam " << seam << ", largest nearby " << around;

    // And the level on both sides of it matches (no drop-out or swell at the loop point).
    auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            sum += Full(s[i]) * Full(s[i]);
        }
        return std::sqrt(sum / static_cast<double>(count));
    };
    const std::size_t window = 44100 / 10;
    // The last tenth of a second is compared with the first. The limits below allow a factor of
    // two either way, about 6 dB; a silent opening makes the ratio infinite or not a number, which
    // also fails.
    const double ratio = rms(s.size() - window, window) / rms(0, window);
    EXPECT_GT(ratio, 0.5);
    EXPECT_LT(ratio, 2.0);
}

TEST_F(SoundGeneratorTest, FilesCarryTheNamesTheGameLoads) {
    // The success chimes are named with a Cyrillic U+0441 as fourth letter; the
    // game looks them up byte for byte.
    const std::string cyrillicEs = "\xD1\x81";
    std::vector<std::string> names{"click", "click_negative", "level_win_music", "succsess_level",
                                   "music_loop"};
    for (int i = 1; i <= 5; ++i) {
        names.push_back("suc" + cyrillicEs + "sess_" + std::to_string(i));
    }
    for (const std::string& name : names) {
        const bool listed = std::any_of(book_->begin(), book_->end(),
                                        [&](const SoundRecipe& r) { return r.name == name; });
        EXPECT_TRUE(listed) << name;
    }
    // The recipe "succsess_level" does not trip this check, because its fifth letter is s where
    // "success" has e.
    const bool latinSpelling = std::any_of(book_->begin(), book_->end(), [](const SoundRecipe& r) {
        return r.name.starts_with("success");
    });
    EXPECT_FALSE(latinSpelling);
}

TEST_F(SoundGeneratorTest, OutputIsTheSameFromRunToRun) {
    for (const SoundRecipe& r : *book_) {
        if (r.kind != SoundKind::Effect) {
            continue;  // the loop is the slow one; effects share its code paths
        }
        SCOPED_TRACE(r.name);
        // Two separate Render calls are compared directly, without the cached files, so any state
        // or randomness that changes the result shows up here.
        EXPECT_EQ(soundgen::SoundGenerator::Render(r), soundgen::SoundGenerator::Render(r));
    }
}

TEST(SoundGeneratorErrors, UnwritableFolderIsReported) {
    test_support::TempDir dir;
    // A plain file stands where a parent folder would have to be, so "sub" cannot be created
    // beneath it, whatever rights the test runs with.
    const auto blocker = dir.Write("file", "x");
    auto done = soundgen::SoundGenerator::Generate(soundgen::SoundBook::Catalog(), blocker / "sub");
    ASSERT_FALSE(done.has_value());
    EXPECT_NE(done.error().message.find("soundgen"), std::string::npos);
}

}  // namespace
