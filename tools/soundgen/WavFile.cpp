/*
 * Builds a complete WAV file in memory, header first and then the samples, and writes it to disk
 * in one go.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "tools/soundgen/Track.h"

namespace soundgen {

namespace {

// Lowest byte first, as RIFF requires, whatever the byte order of the machine.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

engine::Result<void> WavFile::Write(const std::filesystem::path& path,
                                    const std::vector<float>& samples) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint16_t kBlockAlign = kChannels * kBits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    PutU32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, kChannels);
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * kBlockAlign);
    PutU16(out, kBlockAlign);
    PutU16(out, kBits);
    out += "data";
    PutU32(out, dataBytes);
    for (float s : samples) {
        const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767. The
        // clamp must come first, or louder samples would overflow 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        PutU16(out, static_cast<std::uint16_t>(v));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close();
    // Checked after close, so a failed open, write or final flush is reported here.
    if (!file) {
        return engine::Fail("soundgen: cannot write " + path.string());
    }
    return {};
}

}  // namespace soundgen
