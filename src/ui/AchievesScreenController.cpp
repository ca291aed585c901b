/*
 * Builds the achievements window in code, fills it, plays the newly completed stages and stores
 * what was shown when it closes. CreateAndShow wires the nodes and calls Show, which runs Init to
 * order and fill the rows and then starts the opening transition; the row animations wait until
 * that transition ends. A blocker is on from Init until the last row has finished. Close writes
 * the progress that the next visit will read back through ReadShownState, so the two must agree on
 * key and format. Callbacks that outlast a call hold a Ref and check it, since the screen may be
 * gone by then.
 */
#include "src/ui/AchievesScreenController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "src/achievements/AchievesManager.h"
#include "src/ads/IAdsManager.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/data/DataContext.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/AchieveScreenMainProgressPanel.h"
#include "src/ui/AchievesScreen_element.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiKit.h"

namespace quorvane::modules::achieves {

// Emptied only when the hide transition has ended, so a call to CreateAndShow during the
// transition still gets the closing screen and builds no second one.
engine::Ref<AchievesScreenController> AchievesScreenController::sCurController;

namespace {

using engine::Color;
using engine::Node;
using ui::UiKit;

constexpr float kRowHeight = 190.f;
constexpr float kRowGap = 16.f;
constexpr float kListHeight = 1180.f;

// One entry per achievement type. The type's name is part of the key, so renaming a type makes its
// stored progress unreachable and the next visit starts from the default.
std::string ShownStateKey(AchieveTypes type) {
    return std::string(AchievesScreenController::kShownStateKey) +
           std::string(AchieveTypeName(type));
}

// Progress as the player last saw it: completed stages, then the value and the goal of the stage
// that was under way.
struct ShownState {
    int completed = 0;
    int value = 0;
    int max = 0;
};

// "b_c_m" as the screen last showed it; a first visit starts from nothing.
ShownState ReadShownState(const AchievementsData& data) {
    // The default has nothing completed and 0 of the first stage's goal, so a first visit animates
    // from the very start.
    ShownState s{0, 0, data.StageCount(1)};
    const std::string text =
        DataContext::Current().GetString(ShownStateKey(data.AchieveType).c_str(), "");
    int b = 0, c = 0, m = 0;
    // All three numbers must be read and be in range, or the default stays. "2_7_10" means two
    // stages completed and 7 of 10 in the next, while "2_7" yields only two numbers and is
    // ignored, as is an empty string.
    if (std::sscanf(text.c_str(), "%d_%d_%d", &b, &c, &m) == 3 && b >= 0 && b <= 5 && c >= 0 &&
        m >= 0) {
        s = {b, c, m};
    }
    return s;
}

// Returns the fill, not the track, because the fill is what callers keep and change as progress
// moves. The fill sits 8 units inside the track on each side.
engine::Image& Bar(const UiKit& kit, Node& parent, const char* name, engine::Vec2 anchor,
                   engine::Vec2 size, engine::Vec2 pos) {
    auto& track = kit.Fixed(parent, name, anchor, size, pos);
    kit.Picture(track.GetNode(), "progress_track", Color::Hex(0x3a2f4a)).SetRaycastTarget(false);
    auto& fillRt = kit.Stretch(track.GetNode(), "Fill");
    fillRt.SetStretch(8.f, 8.f, 8.f, 8.f);
    auto& fill = kit.Picture(fillRt.GetNode(), "progress_fill", Color::Hex(0x4cbb4a));
    fill.SetFill(engine::Image::FillMethod::Horizontal, 0);
    fill.SetRaycastTarget(false);
    return fill;
}

// Creates the widgets and hands their pointers to the row; the description and counters stay empty
// until FillRow. Rows hang from the top of the content by their upper edge, each 190 + 16 units
// below the one before, so row 2 sits at y = -412.
AchievesScreen_element& BuildRow(const UiKit& kit, Node& content, int index, AchieveTypes type) {
    auto& rt = kit.Fixed(content, "Row" + std::to_string(index), {0.5f, 1.f}, {900.f, kRowHeight},
                         {0.f, -(kRowHeight + kRowGap) * static_cast<float>(index)});
    rt.SetPivot({0.5f, 1.f});
    Node& node = rt.GetNode();
    kit.Picture(node, "panel_inset", Color::Hex(0xf4efe6)).SetRaycastTarget(false);
    auto& row = node.AddBehaviour<AchievesScreen_element>();

    auto& back = kit.Fixed(node, "MedalBack", {0.f, 0.5f}, {150.f, 150.f}, {20.f, 0.f});
    row.m_MedalBackImg = &kit.Picture(back.GetNode(), "slot_empty", Color::Hex(0xfff1c9));
    row.m_MedalBackImg->SetRaycastTarget(false);
    auto& medal = kit.Fixed(back.GetNode(), "Medal", {0.5f, 0.5f}, {132.f, 132.f});
    row.m_MedalImg = &kit.Picture(medal.GetNode(), "achieve_" + std::string(AchieveTypeName(type)),
                                  Color::Hex(0x3293e6));
    row.m_MedalImg->SetRaycastTarget(false);

    auto& descr = kit.Fixed(node, "Descr", {0.f, 1.f}, {520.f, 96.f}, {190.f, -14.f});
    descr.SetPivot({0.f, 1.f});
    row.m_DescrText = &kit.Label(descr.GetNode(), "", 40.f, true);
    row.m_DescrText->SetWrap(true);
    row.m_DescrText->SetAutoShrink(true, 32.f);
    row.m_DescrText->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);

    row.m_Progress = &Bar(kit, node, "Progress", {0.f, 0.f}, {520.f, 56.f}, {190.f, 22.f});
    // Has the same anchor, size and position as the bar, so the numbers lie over it. Move the two
    // together.
    auto& progressText = kit.Fixed(node, "ProgressText", {0.f, 0.f}, {520.f, 56.f}, {190.f, 22.f});
    row.m_CounterTextProgress =
        &kit.Label(progressText.GetNode(), "", 36.f, true, UiKit::kTextLight);

    auto& cup = kit.Fixed(node, "Cup", {1.f, 1.f}, {96.f, 96.f}, {-50.f, -14.f});
    row.m_Cup = &kit.Picture(cup.GetNode(), "cup_gold", Color::Hex(0xffc93c));
    row.m_Cup->SetRaycastTarget(false);
    auto& left = kit.Fixed(node, "Counter", {1.f, 0.f}, {150.f, 70.f}, {-22.f, 18.f});
    row.m_CounterLeftCG = &left.GetNode().AddBehaviour<engine::CanvasGroup>();
    row.m_CounterTextLeft = &kit.Label(left.GetNode(), "", 44.f, true);
    auto& check = kit.Fixed(node, "Check", {0.f, 1.f}, {72.f, 72.f}, {130.f, -4.f});
    kit.Picture(check.GetNode(), "checkmark", Color::Hex(0x4cbb4a)).SetRaycastTarget(false);
    row.m_CheckMark = &check.GetNode();
    return row;
}

}  // namespace

AchievesScreenController* AchievesScreenController::CreateAndShow(SourceScreenTypes sourceScreen,
                                                                  engine::Node& parent,
                                                                  const AchievesScreenDeps& deps) {
    // While a screen is open, the new source, parent and dependencies are ignored and the existing
    // controller is returned.
    if (auto* open = sCurController.Get()) {
        return open;
    }
    // Checked before any node is built, so a failed call leaves nothing under the parent. Callers
    // must handle the null result.
    if (!deps.achieves || !deps.achieves->AchievesModel()) {
        engine::Log::Error("[AchievesScreenController] achievements are off");
        return nullptr;
    }
    UiKit kit(deps.atlas);
    auto& rt = kit.Stretch(parent, "AchievementsScreen");
    Node& node = rt.GetNode();
    // Stays inactive while children are added and pointers are set; Show activates it once the
    // controller is complete.
    node.SetActive(false);
    auto& view = node.AddBehaviour<AchievesScreenView>();
    view.isPopup = true;
    auto& dim = kit.Stretch(node, "Dim");
    view.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    view.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    auto& window = kit.Fixed(node, "Window", {0.5f, 0.5f}, {1000.f, 1640.f});
    view.windowRt = &window;
    kit.Picture(window.GetNode(), "panel", Color::Hex(0xfbf6ec));
    Node& win = window.GetNode();

    auto& title = kit.Fixed(win, "Title", {0.5f, 1.f}, {760.f, 120.f}, {0.f, -40.f});
    title.SetPivot({0.5f, 1.f});
    kit.Label(title.GetNode(), localization::LocalizationManager::GetLoca("key_achievements_title"),
              80.f, true)
        .SetAutoShrink(true, 48.f);
    view.m_CloseBtn =
        &kit.RoundButton(win, "CloseButton", "red", "icon_close", {1.f, 1.f}, 110.f, {20.f, 20.f});

    auto& panelRt = kit.Fixed(win, "MainProgress", {0.5f, 1.f}, {900.f, 150.f}, {0.f, -180.f});
    panelRt.SetPivot({0.5f, 1.f});
    auto& panel = panelRt.GetNode().AddBehaviour<AchieveScreenMainProgressPanel>();
    auto& trophy = kit.Fixed(panelRt.GetNode(), "Cup", {0.f, 0.5f}, {130.f, 130.f}, {10.f, 0.f});
    kit.Picture(trophy.GetNode(), "cup_gold", Color::Hex(0xffc93c)).SetRaycastTarget(false);
    panel.m_Progress =
        &Bar(kit, panelRt.GetNode(), "Bar", {0.f, 0.5f}, {500.f, 64.f}, {160.f, 0.f});
    auto& leftRt = kit.Fixed(panelRt.GetNode(), "Left", {1.f, 0.5f}, {120.f, 90.f}, {-110.f, 0.f});
    panel.m_LeftCounterText = &kit.Label(leftRt.GetNode(), "0", 64.f, true);
    panel.m_LeftCounterText->SetAlignment(engine::HAlign::Right, engine::VAlign::Middle);
    auto& rightRt = kit.Fixed(panelRt.GetNode(), "Right", {1.f, 0.5f}, {110.f, 90.f}, {0.f, 0.f});
    panel.m_RightCounterText = &kit.Label(rightRt.GetNode(), "/0", 52.f, true);
    panel.m_RightCounterText->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    view.m_MainProgressPanel = &panel;

    auto& viewport = kit.Fixed(win, "List", {0.5f, 0.f}, {940.f, kListHeight}, {0.f, 60.f});
    viewport.SetPivot({0.5f, 0.f});
    viewport.GetNode().AddBehaviour<engine::RectMask>();
    auto& scroll = viewport.GetNode().AddBehaviour<engine::ScrollRect>();
    const std::size_t count = deps.achieves->AchievesModel()->Achieves.size();
    // Each row takes 206 units, gap included, so ten rows need 2060 against a viewport of 1180 and
    // the list scrolls.
    const float contentHeight = (kRowHeight + kRowGap) * static_cast<float>(count);
    auto& content = kit.Fixed(viewport.GetNode(), "Content", {0.5f, 1.f}, {940.f, contentHeight});
    content.SetPivot({0.5f, 1.f});
    scroll.SetContent(&content);
    scroll.SetDirections(false, true);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Elastic);
    scroll.SetInertia(true);
    view.m_ScrollContent = &content.GetNode();
    view.m_ScrollView = &scroll;

    // A clear image stretched over the whole screen, created after the window. Init switches it on
    // and Unblock switches it off; Settled reads its state to tell whether input is open.
    auto& blocker = kit.Stretch(node, "Blocker");
    blocker.GetNode().AddBehaviour<engine::Image>().SetColor(Color::Clear());
    view.m_Blocker = &blocker.GetNode();

    auto& controller = node.AddBehaviour<AchievesScreenController>();
    // Dependencies, view and source must be set before Show, which uses all three at once and does
    // not check the view.
    controller.mDeps = deps;
    controller.mView = &view;
    controller.mSourceScreen = sourceScreen;
    view.m_CloseBtn->OnClick.Add(&controller, [&controller] { controller.Close(); });
    sCurController = engine::Ref<AchievesScreenController>(controller);
    controller.Show();
    return &controller;
}

void AchievesScreenController::Show() {
    // The banner is hidden only when coming from the finish screen. Close tests the same condition
    // before showing it again, so the two must change together.
    if (mSourceScreen == SourceScreenTypes::Finish && mDeps.ads) {
        mDeps.ads->HideBannerAd();
    }
    GetNode().SetActive(true);
    // Runs before the transition starts, so the window comes into view with its rows already
    // filled.
    Init();
    mView->showScreen(
        [self = engine::Ref<AchievesScreenController>(*this)] {
            if (self) {
                ui::UIManager::ScreenShown("achievements");
                self->RunNewStagesAnimation();
            }
        },
        false);
    if (mDeps.events) {
        mDeps.events->SendEvent__achievements_screen_enter(
            mSourceScreen == SourceScreenTypes::Finish ? "finish" : "start");
    }
}

// With oldState the row gets the progress stored at the last close, which is where its animation
// begins; otherwise it gets the present progress. The total number of stages and the description
// come from the current data in both cases.
void AchievesScreenController::FillRow(AchievesScreen_element& row, const AchievementsData& data,
                                       bool oldState) {
    if (oldState) {
        const ShownState s = ReadShownState(data);
        row.InitState(s.completed, data.StagesTotal, s.value, s.max, data.AchieveDescription);
    } else {
        row.InitState(data.CompletedStages(), data.StagesTotal, data.CurrentStageVal(),
                      data.CurrentStageValMax(), data.AchieveDescription);
    }
}

void AchievesScreenController::Init() {
    AchievesManager& manager = *mDeps.achieves;
    mView->m_Blocker->SetActive(true);
    const SaveDataShowedCompletedAchieves seen = manager.GetShowedCompletedAchieves();
    // Must be read before SetShowedCompletedAchieves below records these stages as seen. The copy
    // in mCompletedAchieves then serves the sorting here and the animation after the transition.
    mCompletedAchieves = manager.getNotShowedCompletedAchieves();
    int allStages = 0;
    for (const AchievementsData& a : manager.AchievesModel()->Achieves) {
        allStages += a.StagesTotal;
    }
    // Starts from the number of entries already seen, not the present total, so that AnimateTo has
    // something to count up later. The right-hand number sums the stages of all achievements:
    // three with 5 stages each give "/15".
    mView->m_MainProgressPanel->Init(static_cast<int>(seen.AchievesList.size()), allStages);
    manager.SetShowedCompletedAchieves(mCompletedAchieves);

    // New stages first, then the unfinished, then the finished; configuration order within.
    auto isNew = [this](const AchievementsData& a) {
        return std::find(mCompletedAchieves.begin(), mCompletedAchieves.end(), a.AchieveType) !=
               mCompletedAchieves.end();
    };
    mAchievesModel.clear();
    // One pass per group keeps the configured order inside each. With A finished, B new and C
    // unfinished, the result is B, C, A. A new achievement goes into the first group even when it
    // is complete. The stored pointers refer to the manager's own list, which must therefore stay
    // in place while the screen is open.
    for (int group = 0; group < 3; ++group) {
        for (const AchievementsData& a : manager.AchievesModel()->Achieves) {
            const int g = isNew(a) ? 0 : (!a.IsComplete() ? 1 : 2);
            if (g == group) {
                mAchievesModel.push_back(&a);
            }
        }
    }
    UiKit kit(mDeps.atlas);
    for (std::size_t i = 0; i < mAchievesModel.size(); ++i) {
        const AchievementsData& a = *mAchievesModel[i];
        auto& row = BuildRow(kit, *mView->m_ScrollContent, static_cast<int>(i), a.AchieveType);
        FillRow(row, a, isNew(a));
        mView->rows.push_back(&row);
    }
    mView->m_ScrollView->SetNormalizedPosition({0.f, 1.f});
}

void AchievesScreenController::RunNewStagesAnimation() {
    // With nothing new no row will call back, so the blocker has to be lifted here.
    if (mCompletedAchieves.empty()) {
        Unblock();
        return;
    }
    int longest = 0;
    // New achievements were sorted to the front, so the first rows are the ones to animate,
    // provided the list names each type once. Data is taken from mAchievesModel because the order
    // in mCompletedAchieves may differ from that of the rows.
    const std::size_t animated = std::min(mCompletedAchieves.size(), mView->rows.size());
    for (std::size_t i = 0; i < animated; ++i) {
        const AchievementsData& a = *mAchievesModel[i];
        const ShownState s = ReadShownState(a);
        AnimationDataAchieve data;
        data.StagesCount = a.StagesTotal;
        data.CurStage = a.CurrentStage();
        // Makes one step for each stage from the one last shown to the current one. If nothing was
        // completed then and stage 3 is current now, d runs 0, 1, 2: stage 1 carries the stored
        // value, stage 2 its full goal, and stage 3 the present value.
        for (int d = s.completed; d <= a.CurrentStage() - 1; ++d) {
            AnimationDataAchieve::Stage stage;
            stage.StageNum = d + 1;
            stage.MaxValue = a.StageCount(d + 1);
            stage.Description =
                AchievesScreen_element::Describe(a.AchieveDescription, stage.MaxValue);
            // Tested first, so when the stage last shown is still the current one, its step
            // carries the stored value and not the present one.
            if (d == s.completed) {
                stage.CurValue = s.value;
            } else if (d + 1 == a.CurrentStage()) {
                stage.CurValue = a.CurrentStageVal();
            } else {
                stage.CurValue = stage.MaxValue;
            }
            data.AnimStages.push_back(stage);
        }
        longest = std::max(longest, static_cast<int>(data.AnimStages.size()));
        // Counted before the row starts, because its callback subtracts one. The callback that
        // brings the count to 0 lifts the blocker.
        ++mRowsAnimating;
        mView->rows[i]->PlayStages(std::move(data), a.CompletedStages(), a.CurrentStageVal(),
                                   a.CurrentStageValMax(),
                                   [self = engine::Ref<AchievesScreenController>(*this)] {
                                       if (self && --self->mRowsAnimating == 0) {
                                           self->Unblock();
                                       }
                                   });
    }
    // Allows 0.6 s for each step of the longest row, so three steps give 1.8 s; the lower limit of
    // 1 keeps the count at 0.6 s when no row has steps.
    mView->m_MainProgressPanel->AnimateTo(mDeps.achieves->GetCompletedStages(),
                                          0.6f * static_cast<float>(std::max(1, longest)));
}

void AchievesScreenController::Unblock() {
    if (mView && mView->m_Blocker) {
        mView->m_Blocker->SetActive(false);
    }
}

bool AchievesScreenController::Settled() const {
    // The panel is asked separately because the blocker follows the rows alone and may be lifted
    // while the total is still counting.
    return mView && !mView->m_Blocker->ActiveSelf() && mRowsAnimating == 0 &&
           !mView->m_MainProgressPanel->IsAnimating();
}

void AchievesScreenController::Close() {
    // The window remains during the hide transition, so a second tap could otherwise save and hide
    // again.
    if (mClosing) {
        return;
    }
    mClosing = true;
    const DataContext& store = DataContext::Current();
    // Writes every achievement, not only the new ones, so unfinished progress is also remembered.
    // The order is completed stages, current value, goal, for example "2_7_10", exactly as
    // ReadShownState parses it.
    for (const AchievementsData& a : mDeps.achieves->AchievesModel()->Achieves) {
        store.SetString(ShownStateKey(a.AchieveType).c_str(),
                        std::to_string(a.CompletedStages()) + "_" +
                            std::to_string(a.CurrentStageVal()) + "_" +
                            std::to_string(a.CurrentStageValMax()));
    }
    store.Save();
    // The node is destroyed only when the transition has ended, since the view being hidden lives
    // on it. The shared reference is emptied just before, so the next CreateAndShow builds a new
    // screen.
    mView->hideScreen([self = engine::Ref<AchievesScreenController>(*this)] {
        if (!self) {
            return;
        }
        if (self->mSourceScreen == SourceScreenTypes::Finish && self->mDeps.ads) {
            self->mDeps.ads->ShowBannerAd();
        }
        sCurController = {};
        self->GetNode().Destroy();
    });
}

}  // namespace quorvane::modules::achieves
