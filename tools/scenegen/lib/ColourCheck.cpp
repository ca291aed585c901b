/*
 * Finds differences that rest on colour alone and may vanish for colour-blind players. Flag stores
 * the affected deficiencies in the scene data, while Report reads finished scene folders, repeats
 * the same check and writes the result as text. Both compare the background with the composed
 * bottom picture inside the difference's box, so their answers can be compared directly.
 */
#include "tools/scenegen/lib/ColourCheck.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tools/scenegen/lib/ColourVision.h"
#include "tools/scenegen/lib/Validator.h"

namespace scenegen {
namespace {

std::vector<std::string> Names(const std::vector<Deficiency>& list) {
    std::vector<std::string> names;
    for (Deficiency d : list) {
        names.emplace_back(ColourVision::Name(d));
    }
    return names;
}

}  // namespace

void ColourCheck::Flag(SceneData& scene) {
    // Composed once per scene and reused for each difference.
    const Image bottom = Validator::Bottom(scene);
    for (Difference& d : scene.differences) {
        // Cleared before the test, so a difference that is no longer colour-only loses its old
        // entry.
        d.colourVisionLoss.clear();
        if (IsColourOnly(d)) {
            d.colourVisionLoss =
                Names(ColourVision::Check(scene.background, bottom, d.box).vanishes);
        }
    }
}

engine::Result<ColourCheck::Totals> ColourCheck::Report(
    const std::vector<std::filesystem::path>& dirs, std::string& text) {
    Totals totals;
    for (const auto& dir : dirs) {
        auto scene = SceneFile::Read(dir);
        if (!scene) {
            // The first unreadable folder ends the report; lines already added to text stay there,
            // without the closing summary.
            return std::unexpected(scene.error());
        }
        ++totals.scenes;
        const Image bottom = Validator::Bottom(*scene);
        for (const Difference& d : scene->differences) {
            if (!IsColourOnly(d)) {
                continue;
            }
            ++totals.colourOnly;
            const auto seen = ColourVision::Check(scene->background, bottom, d.box);
            const auto vanishes = Names(seen.vanishes);
            text += fmt::format("{} {}: protanopia {:.1f}, deuteranopia {:.1f}, tritanopia {:.1f}",
                                scene->name, d.name, seen.maxDeltaE[0], seen.maxDeltaE[1],
                                seen.maxDeltaE[2]);
            if (!vanishes.empty()) {
                ++totals.flagged;
                text += fmt::format(" -> FLAGGED, vanishes for {}", fmt::join(vanishes, ", "));
                // Compares the fresh result with the stored list. Vector comparison includes
                // order, which holds because Flag builds its list through Names as well.
                if (d.colourVisionLoss != vanishes) {
                    text += " (the scene data is not flagged: regenerate it)";
                }
            }
            text += "\n";
        }
    }
    text += fmt::format(
        "{} colour-only differences in {} scenes, {} flagged (max delta E below {:.0f} under a "
        "simulated deficiency)\n",
        totals.colourOnly, totals.scenes, totals.flagged, ColourVision::kVanishDeltaE);
    return totals;
}

}  // namespace scenegen
