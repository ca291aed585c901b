#pragma once
// The colour-blind check of a scene: each difference that is only a change of
// colour is looked at under simulated protanopia, deuteranopia and tritanopia
// (ColourVision); one that vanishes under any of them is flagged in the scene
// data, so the game can leave it out for players who ask for that, and listed
// in the content build's report.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "tools/scenegen/lib/SceneFile.h"

namespace scenegen {

class ColourCheck {
public:
    // Only a change of colour: what the other kinds change is shape, place or count.
    static bool IsColourOnly(const Difference& d) { return d.change == "recoloured"; }
    // Sets every difference's colourVisionLoss from the pictures.
    static void Flag(SceneData& scene);

    struct Totals {
        int scenes = 0;
        int colourOnly = 0;
        int flagged = 0;
    };
    // The report over scene folders: one line per colour-only difference with its simulated
    // contrast, flagged ones marked, and a closing total.
    static engine::Result<Totals> Report(const std::vector<std::filesystem::path>& dirs,
                                         std::string& text);
};

}  // namespace scenegen
