/*
 * Finds, for each theme, the two scenes whose top pictures look most alike. MostAlike loads every
 * folder, groups the pictures' signatures by theme and compares all pairs within a theme through
 * Distance, where a smaller number means more alike. Signatures are computed once per scene and
 * kept in memory, so the pair loop touches no files.
 */
#include "tools/scenegen/lib/SceneLikeness.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "tools/scenegen/lib/SceneFile.h"

namespace scenegen {

std::vector<float> SceneLikeness::Signature(const Image& picture) {
    const int w = picture.Width(), h = picture.Height();
    std::vector<double> lum(kWidth * kHeight, 0), count(kWidth * kHeight, 0);
    picture.Flush();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = picture.Row(y);
        // Integer scaling maps each pixel to one cell: in a 768 px high picture row 767 goes to
        // 767 * 48 / 768 = 47, the last one. The result stays below kHeight because y is below h.
        const int cy = y * kHeight / h;
        for (int x = 0; x < w; ++x) {
            const Rgba8 p = Unpack(row[x]);
            const int i = cy * kWidth + x * kWidth / w;
            lum[i] += 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
            count[i] += 1;
        }
    }
    // A picture narrower or lower than the grid leaves some cells without pixels; they become 0
    // and avoid a division by zero.
    for (int i = 0; i < kWidth * kHeight; ++i)
        lum[i] = count[i] > 0 ? lum[i] / count[i] : 0;
    constexpr int kReach = 6;
    std::vector<double> detail(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            double sum = 0;
            int n = 0;
            // The window is clipped at the grid's border, so the mean divides by the cells
            // actually visited: 49 in a corner, 169 in the middle.
            for (int yy = std::max(0, y - kReach); yy <= std::min(kHeight - 1, y + kReach); ++yy) {
                for (int xx = std::max(0, x - kReach); xx <= std::min(kWidth - 1, x + kReach);
                     ++xx) {
                    sum += lum[yy * kWidth + xx];
                    ++n;
                }
            }
            detail[y * kWidth + x] = lum[y * kWidth + x] - sum / n;
        }
    }
    double mean = 0, var = 0;
    for (double v : detail)
        mean += v;
    mean /= detail.size();
    for (double v : detail)
        var += (v - mean) * (v - mean);
    // The tiny addend keeps the division below defined for a flat picture, whose detail has no
    // spread.
    const double spread = std::sqrt(var / detail.size()) + 1e-9;
    std::vector<float> out(detail.size());
    for (std::size_t i = 0; i < detail.size(); ++i)
        out[i] = static_cast<float>((detail[i] - mean) / spread * 40);
    return out;
}

double SceneLikeness::Distance(const std::vector<float>& a, const std::vector<float>& b) {
    // Signature returns 3072 values whatever the picture's size, so MostAlike does not reach this
    // case.
    if (a.size() != b.size() || a.empty())
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / a.size();
}

engine::Result<std::vector<LikenessPair>> SceneLikeness::MostAlike(
    const std::vector<std::filesystem::path>& sceneDirs) {
    struct Entry {
        std::string name;
        std::vector<float> signature;
    };
    std::map<std::string, std::vector<Entry>> byTheme;
    for (const auto& dir : sceneDirs) {
        std::ifstream in(dir / SceneFile::kSceneJson);
        // With exceptions switched off, a missing or broken file yields a discarded value, which
        // the next test turns into a failure.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.is_object())
            return engine::Fail("scene " + dir.filename().string() + ": cannot read scene.json");
        auto picture = Image::LoadPng(dir / SceneFile::kBackground);
        if (!picture)
            return engine::Fail("scene " + dir.filename().string() + ": " +
                                picture.error().message);
        byTheme[json.value("theme", std::string())].push_back(
            {json.value("name", dir.filename().string()), Signature(*picture)});
    }
    std::vector<LikenessPair> out;
    for (auto& [theme, scenes] : byTheme) {
        // Sorting by name fixes which scene comes first in a pair, and together with the strict
        // comparison below makes the earliest pair win a tie.
        std::sort(scenes.begin(), scenes.end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
        LikenessPair best{theme, "", "", 1e9};
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            for (std::size_t j = i + 1; j < scenes.size(); ++j) {
                const double d = Distance(scenes[i].signature, scenes[j].signature);
                if (d < best.distance)
                    best = {theme, scenes[i].name, scenes[j].name, d};
            }
        }
        // The name stays empty when the theme had no second scene to compare with.
        if (!best.a.empty())
            out.push_back(best);
    }
    return out;
}

}  // namespace scenegen
