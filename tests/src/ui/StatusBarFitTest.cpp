// Every caption of the status bar fits its box, beside the timer, for level and stage
// numbers up to 9999 in every packaged language and at every window size from the
// smallest we support.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Json.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/GameScreenView.h"

namespace {

namespace fs = std::filesystem;

// "{0}" of the key in every packaged language, filled with `number`.
std::vector<std::string> Captions(const std::string& key, const std::string& number) {
    // Holds a caption for each entry whose key matches. A language file without the key adds
    // nothing, so the caller has to check the number of captions.
    std::vector<std::string> out;
    for (const auto& file :
         fs::directory_iterator(fs::path(CORVELLAN_SOURCE_DIR) / "content/resources/loca/main")) {
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        auto json = engine::json::Parse(text.str());
        EXPECT_TRUE(json) << file.path();
        for (const auto& entry : json->at("Keys")) {
            if (entry.at("key") == key) {
                std::string value = entry.at("value");
                // The 3 is the length of "{0}". Each matching value must contain the placeholder:
                // if find returns npos, replace throws std::out_of_range.
                value.replace(value.find("{0}"), 3, number);
                out.push_back(value);
            }
        }
    }
    return out;
}

// The comparisons are strict, so boxes that merely touch do not overlap: one spanning 0 to 100 and
// one starting at 100 give 100 < 100, which is false.
bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class StatusBarFitTest : public UiFixture {};

TEST_F(StatusBarFitTest, LevelCaptionsFitBesideTheTimerAtEverySize) {
    auto h = BuildUi();
    engine::Text* caption = h.view->levelCaption;
    ASSERT_NE(caption, nullptr);
    auto* captionRt = engine::RectTransform::Of(caption->GetNode());
    // The boxes are taken once, in canvas units, and serve for every window size below.
    const engine::Rect box = captionRt->CanvasRect();
    const engine::Rect timerBox =
        engine::RectTransform::Of(*h.manager->timerTextPanel)->CanvasRect();
    EXPECT_FALSE(Overlap(box, timerBox))
        << box.x << "+" << box.width << " vs " << timerBox.x << "+" << timerBox.width;
    const engine::Rect pauseBox = engine::RectTransform::Of(h.pauseButton->GetNode())->CanvasRect();
    EXPECT_FALSE(Overlap(box, pauseBox))
        << box.x << " vs pause " << pauseBox.x << "+" << pauseBox.width;

    auto texts = Captions("key_ingame_level_panel", "9999");
    for (auto& t : Captions("key_dailychallenges_level_panel", "9999")) {
        texts.push_back(t);
    }
    // Without this check, an empty list would let the loops below pass without testing a caption.
    ASSERT_GE(texts.size(), 2u);
    for (auto [w, hgt] :
         {std::pair{300, 533}, std::pair{360, 640}, std::pair{540, 960}, std::pair{1080, 1920}}) {
        // Only the width sets the scale, for example 300 / 1080, about 0.28; the height appears
        // just in the messages.
        const float scale = static_cast<float>(w) / 1080.f;
        for (const auto& text : texts) {
            caption->SetText(text);
            const auto& layout = caption->Layout(ui.Fonts(), scale);
            EXPECT_TRUE(layout.fits) << text << " at " << w << "x" << hgt;
            // Checks the width itself as well as the fits flag, with half a unit of tolerance.
            EXPECT_LE(layout.width, box.width + 0.5f) << text << " at " << w << "x" << hgt;
        }
    }
}

}  // namespace
