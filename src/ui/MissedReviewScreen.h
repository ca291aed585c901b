#pragma once
// The review after a lost or abandoned level: every difference the player did
// not find is circled in both views (a dashed ring, unlike the solid ring of a
// find, so shape tells them apart as well as colour), a bar at the bottom says
// how many, a Flicker switch alternates both views between the two pictures,
// and one button goes on: "Restart" after time ran out, "Continue" after
// leaving. The views stay uncovered; the rings hang in the pictures, so they
// go away with the scene. `done` is called once, after the screen has closed.

#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "src/game/MissedReview.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::ui {

class UiKit;

class MissedReviewScreen : public BaseScreen {
public:
    // Seconds each picture stays up while flickering (under 1 Hz, gentle on the eyes).
    static constexpr float kFlickerSeconds = 0.6f;

    // Set by whoever builds the screen (Create does), then Wire().
    engine::Button* flickerBtn = nullptr;
    engine::Button* goOnBtn = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* goOnText = nullptr;
    engine::UiSprite ringSprite;
    void Wire();

    // The screen under `canvas`, hidden.
    static MissedReviewScreen& Create(const UiKit& kit, engine::Node& canvas);

    void Show(const MissedReview& review, std::function<void()> done);
    // What a press of the buttons does (also for tests and the bot).
    void PressFlicker();
    void PressGoOn();

    bool Flickering() const { return flickering_; }
    // Both views show the bottom picture (with the differences) right now.
    bool ShowingChanged() const { return showingChanged_; }
    std::size_t RingCount() const;
    const MissedReview& Review() const { return review_; }

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }
    void Update() override;
    void OnDisable() override;

private:
    void AddRing(HOGameHiddenItem& circle, float diameter);
    // Both views show the changed picture (true) or the original one (false).
    void ShowPicture(bool changed);
    void Restore();

    MissedReview review_;
    std::function<void()> done_;
    std::vector<engine::NodeRef> rings_;
    bool flickering_ = false;
    bool showingChanged_ = false;
    bool closing_ = false;
    float flickerClock_ = 0.f;
};

}  // namespace quorvane::ui
