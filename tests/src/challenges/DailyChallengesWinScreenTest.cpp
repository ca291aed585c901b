// The challenge win screen through the screen manager: its three wordings, the medal's
// fill, which button shows, what the main button answers, and one answer however often
// the buttons are tapped.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "src/challenges/DailyChallenges_WinScreen_Controller.h"
#include "src/ui/UiKit.h"
#include "tests/support/PlayFakes.h"

namespace {

using quorvane::modules::dc::DailyChallenges_WinScreen_Controller;
using quorvane::ui::DCWinBtnTypes;
using quorvane::ui::UIManager;

// One form of the win screen: the request that goes in, and the texts, button, fill and answer
// expected from it.
struct WinCase {
    const char* name;
    int completed, total;
    bool isFake;
    const char* title;
    const char* descr;  // empty: hidden
    const char* mainText;
    bool backShown;
    // Written out by hand instead of computed from the counts, because a replay shows a full medal
    // at any stage.
    float fill;
    DCWinBtnTypes mainAnswer;
};

// Serves both the parameterised test and the plain TEST_F at the end; the latter has no parameter
// and must not call GetParam.
class WinScreenTest : public UiFixture, public ::testing::WithParamInterface<WinCase> {
protected:
    quorvane::ui::UiKit kit{nullptr};
    test_support::FakeAdsManager* ads = nullptr;
    std::vector<DCWinBtnTypes> answers;

    void SetUp() override {
        UiFixture::SetUp();
        // Uses the English texts from the source tree, so the expected wordings follow the real
        // content and a change there shows up in these tests.
        std::ifstream en(std::string(CORVELLAN_SOURCE_DIR) +
                         "/content/resources/loca/main/en.json");
        std::stringstream text;
        text << en.rdbuf();
        dir.Write("resources/loca/main/en.json", text.str());
        // Written, like the texts, before InitGame starts the game.
        WriteConfig(R"({"AdGameNextLevelBeforeIsActive":0})");
        InitGame();
        ads = &runtime.CreateNode("Ads").AddBehaviour<test_support::FakeAdsManager>();
        auto h = BuildUi();
        // The hook captures the fixture and hands out its kit and ads objects, so both must still
        // exist whenever the manager opens the win screen.
        h.manager->dcWinScreen = [this](engine::Node& parent, const auto& request, auto onShow,
                                        auto onComplete) {
            DailyChallenges_WinScreen_Controller::ShowScreen(parent, {.kit = &kit, .ads = ads},
                                                             request, std::move(onShow),
                                                             std::move(onComplete));
        };
    }
    // Opens the win screen for 23 December through the manager, collects each answer in the list,
    // and returns the view, or null if no win screen is found.
    quorvane::modules::dc::DailyChallenges_WinScreen_View* Show(const WinCase& c) {
        UIManager::ShowDCWinScreen({.isFake = c.isFake,
                                    .completedStages = c.completed,
                                    .totalStages = c.total,
                                    .dayNum = 23,
                                    .month = "December"},
                                   [this](DCWinBtnTypes b) { answers.push_back(b); });
        // Lets the opening play out, so the callers read the final fill and can press the buttons.
        Run(4.f);
        auto* win = DailyChallenges_WinScreen_Controller::Find(runtime.Root());
        return win ? win->View() : nullptr;
    }
};

TEST_P(WinScreenTest, WordingFillButtonsAndAnswer) {
    const WinCase& c = GetParam();
    // Makes the placement available, so that a missing ad would be the screen's doing.
    ads->ready = {quorvane::ads::PlacementId::game_next_level};
    auto* view = Show(c);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsShown());
    EXPECT_EQ(view->m_TitleText->GetText(), c.title);
    EXPECT_EQ(view->m_DescrText->GetNode().ActiveSelf(), *c.descr != '\0');
    if (*c.descr) {
        EXPECT_EQ(view->m_DescrText->GetText(), c.descr);
    }
    EXPECT_EQ(view->m_MainBtnText->GetText(), c.mainText);
    EXPECT_EQ(view->m_BackToDCBtn->GetNode().ActiveSelf(), c.backShown);
    EXPECT_FLOAT_EQ(view->m_MedalFillImg->FillAmount(), c.fill);
    // The stars belong to a full medal: 2/3 keeps them off, while a replay has them from its first
    // stage.
    EXPECT_EQ(view->m_MedalStarsGO->ActiveSelf(), c.fill >= 1.f);

    // A hurried player: main twice, then the other button.
    ASSERT_TRUE(Tap(*view->m_MainBtn));
    // Checked before any frame runs: the press itself has to disable both buttons, not a later
    // update.
    EXPECT_FALSE(view->m_MainBtn->IsInteractable());  // the first press is the only one
    EXPECT_FALSE(view->m_BackToDCBtn->IsInteractable());
    Run(0.1f);
    Tap(*view->m_MainBtn);
    Run(0.1f);
    if (c.backShown) {
        Tap(*view->m_BackToDCBtn);
    }
    Run(1.f);
    // Three taps give one answer and one ad, and the screen has removed itself by then.
    EXPECT_EQ(answers, std::vector<DCWinBtnTypes>{c.mainAnswer});
    EXPECT_EQ(ads->shown,
              std::vector<quorvane::ads::PlacementId>{quorvane::ads::PlacementId::game_next_level});
    EXPECT_EQ(DailyChallenges_WinScreen_Controller::Find(runtime.Root()), nullptr);
}

// The first two forms are a first play, with the medal at 2 of 3 and then full. The last two are a
// replay: the medal is full even after 1 of 3, and on the last stage the main button reads "Daily
// Challenges" and answers Back, where a first play answers Main.
INSTANTIATE_TEST_SUITE_P(
    Forms, WinScreenTest,
    ::testing::Values(WinCase{"between_stages", 2, 3, false, "Stage 2 of 3 completed", "",
                              "Next stage", true, 2.f / 3.f, DCWinBtnTypes::Main},
                      WinCase{"day_complete", 3, 3, false, "Congratulations!",
                              "You completed the challenge of December 23!", "Collect", false, 1.f,
                              DCWinBtnTypes::Main},
                      WinCase{"replay_between_stages", 1, 3, true, "Stage 1 of 3 completed", "",
                              "Next stage", true, 1.f, DCWinBtnTypes::Main},
                      WinCase{"replay_last_stage", 3, 3, true, "Stage 3 of 3 completed", "",
                              "Daily Challenges", false, 1.f, DCWinBtnTypes::Back}),
    [](const auto& info) { return std::string(info.param.name); });

// The back-to-challenges button answers Back, without the next-level ad.
TEST_F(WinScreenTest, BackButtonAnswersBack) {
    ads->ready = {quorvane::ads::PlacementId::game_next_level};
    // Only the name, the counts and the replay flag matter here; Show does not use the expected
    // texts, fill or answer.
    auto* view = Show({"between_stages", 2, 3, false, "", "", "", true, 0.f, DCWinBtnTypes::Main});
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tap(*view->m_BackToDCBtn));
    Run(0.1f);
    // A late tap on the main button must add neither a second answer nor the ad that goes with
    // that button.
    Tap(*view->m_MainBtn);
    Run(1.f);
    EXPECT_EQ(answers, std::vector<DCWinBtnTypes>{DCWinBtnTypes::Back});
    EXPECT_TRUE(ads->shown.empty());
}

}  // namespace
