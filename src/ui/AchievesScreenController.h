#pragma once
// The achievements screen: every achievement with its medal, stage counter, the
// current stage's progress and description, under a panel with the total of
// completed stages. Stages completed since the player last looked are listed
// first and animated from the progress last shown ("savedata_achievescreen_v2_<type>",
// written on close) to the progress now; opening records them as seen.
//
// At most one screen is open; it is built on each opening under the given parent
// and destroyed when it has closed.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiAtlas.h"
#include "src/achievements/AchieveTypes.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::ads {
class IAdsManager;
}
namespace quorvane::analytics {
class IGameEventsAnalytics;
}

namespace quorvane::modules::achieves {

class AchievesManager;
class AchievementsData;
class AchievesScreen_element;
class AchieveScreenMainProgressPanel;

enum class SourceScreenTypes { Start = 0, Finish = 1 };

struct AchievesScreenDeps {
    AchievesManager* achieves = nullptr;                // required
    analytics::IGameEventsAnalytics* events = nullptr;  // null: nothing reported
    ads::IAdsManager* ads = nullptr;                    // null: no banner to hide
    const engine::UiAtlas* atlas = nullptr;             // null: flat colours
};

// The screen's window: built by the controller, shown and hidden through the base.
class AchievesScreenView final : public ui::BaseScreen {
public:
    AchieveScreenMainProgressPanel* m_MainProgressPanel = nullptr;
    engine::Node* m_ScrollContent = nullptr;
    engine::ScrollRect* m_ScrollView = nullptr;
    engine::Button* m_CloseBtn = nullptr;
    engine::Node* m_Blocker = nullptr;
    std::vector<AchievesScreen_element*> rows;

protected:
    void setScreenType() override { ui::BaseScreen::CurrentScreenType = ui::ScreenTypes::Other; }
};

class AchievesScreenController final : public engine::Behaviour {
public:
    static constexpr const char* kShownStateKey = "savedata_achievescreen_v2_";

    // Opens the screen under `parent` unless one is open; returns the open one.
    static AchievesScreenController* CreateAndShow(SourceScreenTypes sourceScreen,
                                                   engine::Node& parent,
                                                   const AchievesScreenDeps& deps);
    static AchievesScreenController* Current() { return sCurController.Get(); }
    static void ResetForTests() { sCurController = {}; }

    void Close();
    AchievesScreenView* View() const { return mView; }
    const std::vector<AchieveTypes>& NewStages() const { return mCompletedAchieves; }
    // Rows and the panel have finished their animations; input is open.
    bool Settled() const;

private:
    void Show();
    void Init();
    void RunNewStagesAnimation();
    void Unblock();
    void FillRow(AchievesScreen_element& row, const AchievementsData& data, bool oldState);

    static engine::Ref<AchievesScreenController> sCurController;

    AchievesScreenDeps mDeps;
    AchievesScreenView* mView = nullptr;
    SourceScreenTypes mSourceScreen = SourceScreenTypes::Start;
    std::vector<AchieveTypes> mCompletedAchieves;
    std::vector<const AchievementsData*> mAchievesModel;  // display order
    int mRowsAnimating = 0;
    bool mClosing = false;
};

}  // namespace quorvane::modules::achieves
