// The in-play hint offer: when a request rolls, what the roll decides, the
// once-per-level rule, the draining bar and what accepting brings.

#include "src/game/PlayerStupidPanel.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/Runtime.h"
#include "tests/support/PlayFakes.h"

namespace {

using quorvane::IHintOfferPanel;
using quorvane::ads::PlacementId;
using quorvane::modules::playerstupidpanel::PlayerStupidPanel;
using ShowRes = IHintOfferPanel::ShowRes;

// Runs the panel with fake ads, scripted random draws and callbacks that record input and popups.
// Boot has to come first in a test, since it creates the runtime and the panel; the raw pointers
// are valid only until rt is reset.
class OfferTest : public DataFixture {
protected:
    std::unique_ptr<engine::Runtime> rt;
    test_support::FakeAdsManager* ads = nullptr;
    PlayerStupidPanel* panel = nullptr;
    bool canInput = true;
    int popups = 0;

    // The config text is spliced in after the first JSON field, so a non-empty fragment must begin
    // with its own comma. The stock of hints is set to 0 because a hint in stock prevents an
    // offer.
    void Boot(const std::string& config, int level = 5) {
        WriteConfig(R"({"MaxLoopLevel":50)" + config + "}");
        WriteTable(1, 50, 1, 50);
        InitGame();
        GlobalGameData::SetLevel(level);
        GlobalGameData::SetBoosterHintCount(0);
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        auto& node = rt->CreateNode("offer");
        ads = &node.AddBehaviour<test_support::FakeAdsManager>();
        panel = &node.AddBehaviour<PlayerStupidPanel>();
        panel->SetupDI({.ads = ads,
                        .random = &random,
                        .setCanInput = [this](bool on) { canInput = on; },
                        .showAfterHintPopup =
                            [this](std::function<void()> closed) {
                                ++popups;
                                // Closes at once, so whatever follows the popup runs within the
                                // same call.
                                closed();
                            }});
        panel->OnNewLevelStarted();
    }
    void TearDown() override {
        // The runtime goes before the base fixture is torn down, because it holds a pointer to the
        // fixture's clock.
        rt.reset();
        DataFixture::TearDown();
    }
    // Expects the answer exactly once and before OnSuccessMove returns. A missing answer fails the
    // count check and is then read as None.
    ShowRes Ask() {
        std::optional<ShowRes> got;
        int calls = 0;
        panel->OnSuccessMove([&](ShowRes r) {
            got = r;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        return got.value_or(ShowRes::None);
    }
    void Seconds(double s) {
        // Rounds to whole frames, so 3.1 seconds become 186 steps; the clock and the runtime
        // advance by the same sixtieth.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            clock.Advance(1.0 / 60.0);
            rt->Step(1.f / 60.f);
        }
    }
};

// The roll: a draw r of 0..99 shows the panel when below the chance.
struct ChanceCase {
    int chance;
    int draw;
    bool shown;
};

class OfferChance : public OfferTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(OfferChance, DrawBelowTheChanceShows) {
    const auto& c = GetParam();
    Boot(R"(,"GamePlayHintOffer_ShowChancePercent":)" + std::to_string(c.chance));
    ads->ready = {PlacementId::GamePlayHint};
    random.values = {c.draw};
    EXPECT_EQ(Ask(), c.shown ? ShowRes::Hint : ShowRes::None);
    EXPECT_EQ(panel->ShowState() == PlayerStupidPanel::ShowStates::Showed, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Draws, OfferChance,
                         ::testing::Values(ChanceCase{50, 49, true}, ChanceCase{50, 50, false},
                                           ChanceCase{0, 0, false}, ChanceCase{100, 99, true}));

TEST_F(OfferTest, OneRollPerLevelAndOnlyOnceAnAdIsReady) {
    Boot(R"(,"GamePlayHintOffer_ShowChancePercent":50)");
    // No ad ready: answered None without rolling, as often as asked.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Ask(), ShowRes::None);
    }
    // Asking without a ready ad leaves the level's roll unused, which is why the 63 below still
    // gets drawn.
    EXPECT_EQ(panel->CheckCount(), 0);
    ads->ready = {PlacementId::GamePlayHint};
    // The zeros would win against a chance of 50, so a second roll on this level would show the
    // panel and shorten the list.
    random.values = {63, 0, 0};
    EXPECT_EQ(Ask(), ShowRes::None);  // 63 misses the chance...
    EXPECT_EQ(Ask(), ShowRes::None);  // ...and the level does not roll again
    EXPECT_EQ(random.values.size(), 2u);
    // A new level rolls again.
    panel->OnNewLevelStarted();
    EXPECT_EQ(Ask(), ShowRes::Hint);
}

TEST_F(OfferTest, NoOfferWhereTheRulesSayNo) {
    struct Case {
        const char* what;
        std::string config;
        int level, hints;
    };
    for (const Case& c :
         {Case{"a hint in stock", "", 5, 1}, Case{"below the start level", "", 3, 0},
          Case{"offer off", R"(,"GamePlayHintOffer_Active":0)", 5, 0},
          Case{"no bar length", R"(,"GamePlayHintOffer_ProgressSecs":0)", 5, 0}}) {
        // The chance is 100, so the draw cannot be the reason for a None; only the rule named in
        // the case can.
        Boot(R"(,"GamePlayHintOffer_ShowChancePercent":100,"GamePlayHintOffer_StartOnLevel":4)" +
                 c.config,
             c.level);
        // Set after Boot, which puts the stock back to 0.
        GlobalGameData::SetBoosterHintCount(c.hints);
        ads->ready = {PlacementId::GamePlayHint};
        EXPECT_EQ(Ask(), ShowRes::None) << c.what;
        rt.reset();
        GlobalGameData::ResetForTests();
    }
}

TEST_F(OfferTest, TheBarDrainsOutsidePausesAndHidesThePanel) {
    Boot(R"(,"GamePlayHintOffer_ShowChancePercent":100,"GamePlayHintOffer_ProgressSecs":4)");
    ads->ready = {PlacementId::GamePlayHint};
    ASSERT_EQ(Ask(), ShowRes::Hint);
    Seconds(1.0);
    // One of four seconds gone leaves 0.75; the tolerance of 0.02 is 0.08 seconds, nearly five
    // frames.
    EXPECT_NEAR(panel->Progress(), 0.75f, 0.02f);
    GlobalGameData::Pause = true;
    Seconds(2.0);
    EXPECT_NEAR(panel->Progress(), 0.75f, 0.02f);
    GlobalGameData::Pause = false;
    // The unpaused 1.0 and 3.1 seconds make 4.1, just past the bar's four; the paused two do not
    // count.
    Seconds(3.1);
    EXPECT_EQ(panel->ShowState(), PlayerStupidPanel::ShowStates::Hided);
}

TEST_F(OfferTest, AWatchedAdAddsTwoHintsACancelledOneLeavesThePanel) {
    Boot(R"(,"GamePlayHintOffer_ShowChancePercent":100)");
    ads->ready = {PlacementId::GamePlayHint};
    ASSERT_EQ(Ask(), ShowRes::Hint);
    ads->result = quorvane::ads::AdShowResTypes::Canceled;
    panel->OnAcceptClick();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 0);
    EXPECT_EQ(panel->ShowState(), PlayerStupidPanel::ShowStates::Showed);
    EXPECT_FALSE(GlobalGameData::Pause);
    EXPECT_TRUE(canInput);
    ads->result = quorvane::ads::AdShowResTypes::Watched;
    // Holding the show keeps the ad open after the click, so the paused state can be checked
    // before EndShow delivers the result. The cancelled show above was not held and ended within
    // OnAcceptClick.
    ads->holdShows = true;
    panel->OnAcceptClick();
    EXPECT_TRUE(GlobalGameData::Pause);  // play waits for the ad
    EXPECT_FALSE(canInput);
    ads->EndShow();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), PlayerStupidPanel::kHintsForAd);
    EXPECT_EQ(panel->ShowState(), PlayerStupidPanel::ShowStates::Hided);
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(GlobalGameData::Pause);
    EXPECT_TRUE(canInput);
}

}  // namespace
