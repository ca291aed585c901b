/*
 * Checks the achievements screen and its start-screen badge against a real AchievesManager with a
 * small made-up config. Wins reach the manager through its triggers; the icon counts the stages
 * not yet seen, and opening the screen draws each row as last shown before animating it to the
 * present state. What was last shown is kept in saved data, which is why tests open, close and
 * reopen the screen. Time moves only through Run, so how long it runs decides whether a row is
 * seen before or after its animation.
 */
#include "src/ui/AchievesScreenController.h"

#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "src/achievements/AchievesManager.h"
#include "src/ui/AchieveMenuIcon.h"
#include "src/ui/AchievesScreen_element.h"
#include "tests/support/PlayFakes.h"

namespace quorvane::modules::achieves {
namespace {

// Every kind with stages of 2, 3 and 5.
std::string Config() {
    // A comma goes in front of every entry but the first, which keeps the JSON array valid. The
    // three stage sizes are counted separately: 2 wins finish stage 1, and 3 more finish stage 2.
    std::string entries;
    for (int t = 0; t < kAchieveTypesCount; ++t) {
        entries += std::string(entries.empty() ? "" : ",") +
                   "{\"AchieveTypeEnum\":" + std::to_string(t) +
                   ",\"LocaDescrKey\":\"key_achieve_" +
                   std::string(kAchieveTypeNames[static_cast<std::size_t>(t)]) +
                   "\",\"StagesCount\":3,\"StageCount1\":2,\"StageCount2\":3,\"StageCount3\":5}";
    }
    return "{\"Achievements\":[" + entries + "]}";
}

class AchievesScreenTest : public UiFixture {
protected:
    AchievesManager* manager = nullptr;
    test_support::RecordingEvents* events = nullptr;
    ui::UiRootHandles handles;

    // The files are written before InitGame so they are there to be read. The manager gets its
    // events before the UI manager and the icon are given the manager.
    void SetUp() override {
        UiFixture::SetUp();
        WriteConfig(R"({"AchievementsActive":1})");
        WriteTable(1, 50, 1, 5);
        dir.Write("resources/achieves/achievesconfig.json", Config());
        InitGame();
        handles = BuildUi();
        auto& node = runtime.CreateNode("Achieves");
        events = &node.AddBehaviour<test_support::RecordingEvents>();
        manager = &node.AddBehaviour<AchievesManager>();
        manager->SetupDI(events);
        ui::UIManager::Instance()->achievesScreenDeps = {.achieves = manager, .events = events};
        handles.startAchievesIcon->SetupDI(manager, [](AchieveMenuIcon::ScreenType) {
            ui::UIManager::ShowAchievementsPopup(SourceScreenTypes::Start);
        });
        Run(0.1f);
    }
    // Every win adds one to both levels_total and levels_today, so Win(2) finishes the first stage
    // of two kinds at once.
    void Win(int levels) {
        for (int i = 0; i < levels; ++i) {
            manager->TriggerLevelsWithHints();  // only levels_total and levels_today count
            manager->SetLevelCompleteSecs(1000);
            manager->TriggerLevelsTotal();
        }
    }
    AchievesScreenController& Open() {
        ui::UIManager::ShowAchievementsPopup(SourceScreenTypes::Start);
        auto* screen = AchievesScreenController::Current();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
};

TEST_F(AchievesScreenTest, TheBadgeCountsUnseenStagesAndClearsWhenTheScreenOpens) {
    Win(2);
    ui::UIManager::Instance()->startpauseScreenUI->GetNode().SetActive(true);
    Run(0.1f);
    EXPECT_EQ(handles.startAchievesIcon->BadgeCount(), 2);  // levels_total, levels_today
    EXPECT_TRUE(handles.startAchievesIcon->m_CounterGO->ActiveSelf());
    // The tap runs the callback given to the icon in SetUp, which opens the screen with Start as
    // its source; the event checked below carries that source.
    Tap(*handles.startAchievesIcon->m_Btn);
    ASSERT_NE(AchievesScreenController::Current(), nullptr);
    EXPECT_FALSE(handles.startAchievesIcon->m_CounterGO->ActiveSelf());
    EXPECT_EQ(events->Count("achievements_screen_enter start"), 1u);
}

TEST_F(AchievesScreenTest, NewStagesComeFirstAndAnimateOnceFromTheStateLastShown) {
    Win(2);
    auto& screen = Open();
    ASSERT_EQ(screen.NewStages().size(), 2u);
    AchievesScreen_element& first = *screen.View()->rows[0];
    // Drawn as last shown (nothing yet), then animated to stage 1 done.
    EXPECT_EQ(first.StagesCompleted(), 0);
    EXPECT_FALSE(screen.Settled());
    Run(4.f);
    EXPECT_TRUE(screen.Settled());
    EXPECT_EQ(first.StagesCompleted(), 1);
    // The 2 wins were used up by stage 1, so stage 2 starts at 0 of 3.
    EXPECT_EQ(first.CurStageVal(), 0);
    EXPECT_EQ(first.CurStageMax(), 3);
    screen.Close();
    Run(1.f);
    EXPECT_EQ(AchievesScreenController::Current(), nullptr);
    // The saved text carries the same three figures as the row above: 1 stage done, 0 reached, 3
    // needed.
    EXPECT_EQ(DataContext::Current().GetString("savedata_achievescreen_v2_levels_total", ""),
              "1_0_3");

    // A second look right away has nothing new: every row in its state, input open.
    auto& again = Open();
    EXPECT_TRUE(again.NewStages().empty());
    Run(0.6f);
    EXPECT_TRUE(again.Settled());
    EXPECT_EQ(again.View()->rows[0]->StagesCompleted(), 1);  // levels_total, first unfinished
}

TEST_F(AchievesScreenTest, TwoStagesSinceTheLastVisitAnimateThreeStagesOnTheRow) {
    Win(2);
    // Closed at once, before the rows could finish animating. The next visit still starts from
    // stage 1 done, so closing early must not lose that progress.
    Open().Close();
    // Gives the closing screen time to go away, since Open would otherwise meet the one still
    // current.
    Run(4.f);
    Win(4);  // levels_total 6: stage 1 and 2 done, 1 of 5 into stage 3
    auto& screen = Open();
    AchievesScreen_element& row = *screen.View()->rows[0];
    EXPECT_EQ(row.StagesCompleted(), 1);  // as last shown
    Run(3.f);
    EXPECT_FALSE(screen.Settled());  // three stages take longer than two
    Run(4.f);
    EXPECT_TRUE(screen.Settled());
    // 6 wins less 2 for stage 1 and 3 for stage 2 leave 1 of the 5 that stage 3 needs.
    EXPECT_EQ(row.StagesCompleted(), 2);
    EXPECT_EQ(row.CurStageVal(), 1);
    EXPECT_EQ(row.CurStageMax(), 5);
}

// The second request must be dropped before it is reported: the first screen stays current, and no
// enter event is sent for Finish.
TEST_F(AchievesScreenTest, OnlyOneScreenOpensAtATime) {
    auto& first = Open();
    ui::UIManager::ShowAchievementsPopup(SourceScreenTypes::Finish);
    EXPECT_EQ(AchievesScreenController::Current(), &first);
    EXPECT_EQ(events->Count("achievements_screen_enter finish"), 0u);
}

}  // namespace
}  // namespace quorvane::modules::achieves

namespace quorvane::modules::achieves {
namespace {
TEST_F(AchievesScreenTest, TheListStartsAtItsTopRow) {
    auto& screen = Open();
    Run(1.f);
    // Compares top edges, y + height, in canvas space. The content's parent is the window the list
    // scrolls in, so the two agree only while the list is scrolled to its start.
    const auto row = engine::RectTransform::Of(screen.View()->rows[0]->GetNode())->CanvasRect();
    const auto list =
        engine::RectTransform::Of(*screen.View()->m_ScrollContent->Parent())->CanvasRect();
    EXPECT_NEAR(row.y + row.height, list.y + list.height, 1.f) << row.y << " " << list.y;
}
}  // namespace
}  // namespace quorvane::modules::achieves
