/*
 * Builds the challenges screen in code and runs it from fade-in to fade-out. ShowScreen assembles
 * the nodes, records the instance in sScreen and calls Show, which waits for the fader before Init
 * lists the months and fills the carousel pages. AfterShow then flies the medal if asked and goes
 * on to the help. A play press travels from the page to OnPlay and on to the play flow in the
 * deps. The fader and medal callbacks arrive later, so they hold engine::Ref handles and check
 * them before touching the screen.
 */
#include "src/challenges/DailyChallengesScreen.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/challenges/DailyChallengesDataManager.h"
#include "src/challenges/DailyChallenges_HelpScreenController.h"
#include "src/challenges/IDailyChallengesPlay.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiKit.h"

namespace quorvane::modules::dc {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using ui::UiKit;

// Canvas layout (1080×1920): the carousel fills the screen below the title bar.
constexpr float kViewHeight = 1560.f;
constexpr float kViewY = -70.f;  // from the screen's centre
constexpr float kCell = 120.f;
constexpr float kCellHeight = 128.f;
constexpr float kCellGapX = 14.f;
constexpr float kCellGapY = 16.f;
constexpr int kColumns = 7;
constexpr Color kDayDark = Color::Hex(0x3a2f4a);
constexpr Color kDayFuture = Color::Hex(0xa89a80);
constexpr Color kProgressGreen = Color::Hex(0x4cbb4a);

engine::Text& DayText(const UiKit& kit, Node& parent, Color color) {
    auto& rt = kit.Stretch(parent, "Day");
    rt.SetStretch(0.f, 10.f, 0.f, 0.f);
    auto& text = kit.Label(rt.GetNode(), "", 52.f, true, color);
    text.SetRaycastTarget(false);
    return text;
}

// Raycasts are off so that these pictures leave the tap to the cell's own clear image.
engine::Image& StateImage(const UiKit& kit, Node& state, const char* sprite, Color fallback) {
    auto& img = kit.Picture(state, sprite, fallback);
    img.SetRaycastTarget(false);
    return img;
}

// The ring round the number, filled to the day's progress.
engine::Image& ProgressRing(const UiKit& kit, Node& state, Node*& obj, Color color) {
    // obj receives the root of the ring, track and fill together, while the fill alone is
    // returned, so the cell can address the whole ring and its amount separately.
    auto& rt = kit.Fixed(state, "Progress", {0.5f, 0.5f}, {100.f, 100.f}, {0.f, 4.f});
    obj = &rt.GetNode();
    auto& track = kit.Picture(rt.GetNode(), "day_progress_ring", color);
    track.SetColor({color.r, color.g, color.b, 0.25f});
    track.SetRaycastTarget(false);
    auto& fillRt = kit.Stretch(rt.GetNode(), "Fill");
    auto& fill = kit.Picture(fillRt.GetNode(), "day_progress_ring", color);
    fill.SetColor(color);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFill(engine::Image::FillMethod::Radial360, 0, true);
    fill.SetRaycastTarget(false);
    return fill;
}

DailyChallenges_CalendarDay& BuildCell(const UiKit& kit, Node& grid, int day) {
    // Day 10 gives col 2, row 1, which puts its top left corner at x = 2 × 134 = 268 and y = -144
    // in the grid.
    const int col = (day - 1) % kColumns, row = (day - 1) / kColumns;
    auto& rt = kit.Fixed(grid, "Day" + std::to_string(day), {0.f, 1.f}, {kCell, kCellHeight},
                         {static_cast<float>(col) * (kCell + kCellGapX),
                          -static_cast<float>(row) * (kCellHeight + kCellGapY)});
    rt.SetPivot({0.f, 1.f});
    Node& node = rt.GetNode();
    // The clear image covers the whole cell and takes its taps, as the pictures and labels laid
    // over it have raycasts off.
    auto& hit = node.AddBehaviour<engine::Image>();
    hit.SetColor(Color::Clear());
    auto& btn = node.AddBehaviour<engine::Button>();
    auto& cell = node.AddBehaviour<DailyChallenges_CalendarDay>();
    cell.mBtn = &btn;

    auto state = [&](const char* name) -> Node& { return kit.Stretch(node, name).GetNode(); };
    Node& unselected = state("Unselected");
    StateImage(kit, unselected, "day_cell", Color::Hex(0xfff6e6));
    cell.m_UnselectedProgressImg =
        &ProgressRing(kit, unselected, cell.m_UnSelectedProgressObj, kProgressGreen);
    cell.m_TextsList.push_back(&DayText(kit, unselected, kDayDark));

    Node& selected = state("Selected");
    cell.m_SelectedBackImg = &StateImage(kit, selected, "day_cell_selected", Color::Hex(0x3f8fe0));
    cell.m_SeelctedBackProgressColor = Color::Hex(0xffe3a3);
    cell.m_SelectedProgressImg =
        &ProgressRing(kit, selected, cell.m_SelectedProgressObj, Color::White());
    cell.m_TextsList.push_back(&DayText(kit, selected, UiKit::kTextLight));

    Node& completed = state("Completed");
    StateImage(kit, completed, "day_cell_completed", kProgressGreen);
    cell.m_TextsList.push_back(&DayText(kit, completed, UiKit::kTextLight));
    auto& medal = kit.Fixed(completed, "Medal", {1.f, 1.f}, {46.f, 52.f}, {6.f, 8.f});
    StateImage(kit, medal.GetNode(), "medal_gold", Color::Hex(0xffc93c));

    // Has only a ring, reaching 8 units past the cell on each side, and no number of its own; the
    // day number comes from another state.
    Node& completedSelected = state("CompletedSelected");
    auto& ring = kit.Stretch(completedSelected, "Ring");
    ring.SetStretch(-8.f, -8.f, -8.f, -8.f);
    StateImage(kit, ring.GetNode(), "day_cell_ring", Color::Clear());

    Node& future = state("Future");
    StateImage(kit, future, "day_cell_future", Color::Hex(0xe8dcc6));
    cell.m_TextsList.push_back(&DayText(kit, future, kDayFuture));

    cell.m_UnselectedState = &unselected;
    cell.m_SelectedState = &selected;
    cell.m_CompletedState = &completed;
    cell.m_CompletedSelectedState = &completedSelected;
    cell.m_FutureState = &future;
    cell.Wire();
    return cell;
}

DailyChallengesScreen_ParticlesAnim& BuildCupSparkles(const UiKit& kit, Node& cup,
                                                      engine::IRandom* random) {
    auto& rt = kit.Fixed(cup, "Particles", {0.5f, 0.5f}, {10.f, 10.f});
    auto& anim = rt.GetNode().AddBehaviour<DailyChallengesScreen_ParticlesAnim>();
    anim.random = random;
    const Vec2 spots[] = {
        {-100.f, 60.f}, {96.f, 80.f}, {-80.f, -70.f}, {104.f, -50.f}, {0.f, 118.f}};
    // Even indices get 54 units and odd ones 38, so three large and two small sparkles surround
    // the cup.
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        const float size = i % 2 == 0 ? 54.f : 38.f;
        auto& p = kit.Fixed(rt.GetNode(), "Sparkle" + std::to_string(i), {0.5f, 0.5f}, {size, size},
                            spots[i]);
        auto& img = kit.Picture(p.GetNode(), "star_full", Color::Hex(0xffd460));
        img.SetRaycastTarget(false);
        anim.m_Particles.push_back(&img);
    }
    rt.GetNode().SetActive(false);
    return anim;
}

// Called through the carousel's makePage when it needs a page. The page comes out blank: no month
// is set here, and ChallengeElem::Init fills it, possibly again for another month later.
engine::RectTransform& BuildPage(const UiKit& kit, Node& content,
                                 const DailyChallengesScreenDeps& deps) {
    auto& rt = kit.Stretch(content, "Month");
    Node& node = rt.GetNode();
    auto& elem = node.AddBehaviour<DailyChallengesScreen_ChallengeElem>();
    elem.ElemRT = &rt;
    // The panel takes the page's height, whatever the carousel makes it.
    auto& panel = kit.Stretch(node, "CalendarPanel");
    panel.SetStretch(40.f, 20.f, 40.f, 20.f);
    elem.CalendarPanelRT = &panel;
    kit.Picture(panel.GetNode(), "panel", Color::Hex(0xfbf6ec)).SetRaycastTarget(false);
    Node& p = panel.GetNode();

    auto& calendar = p.AddBehaviour<DailyChallengesScreen_Calendar>();
    auto& title = kit.Fixed(p, "MonthAndYear", {0.5f, 1.f}, {640.f, 110.f}, {0.f, -50.f});
    title.SetPivot({0.5f, 1.f});
    calendar.m_MontAndYearText = &kit.Label(title.GetNode(), "", 72.f, true);
    calendar.m_MontAndYearText->SetAutoShrink(true, 44.f);

    auto& cup = kit.Fixed(p, "Cup", {0.5f, 1.f}, {190.f, 190.f}, {-130.f, -185.f});
    cup.SetPivot({0.5f, 1.f});
    elem.m_IconParticlesAnim = &BuildCupSparkles(kit, cup.GetNode(), deps.random);
    auto& cupImgRt = kit.Stretch(cup.GetNode(), "Icon");
    elem.m_Icon = &kit.Picture(cupImgRt.GetNode(), "cup_bronze", Color::Hex(0xc98a4b));
    elem.m_Icon->SetRaycastTarget(false);
    elem.m_CupSprites = {kit.Sprite("cup_bronze"), kit.Sprite("cup_silver"),
                         kit.Sprite("cup_gold")};
    auto& counter = kit.Fixed(p, "Counter", {0.5f, 1.f}, {300.f, 130.f}, {120.f, -215.f});
    counter.SetPivot({0.5f, 1.f});
    elem.m_CompletedCounterText = &kit.Label(counter.GetNode(), "", 88.f, true);

    // 7 × 120 + 6 × 14 = 924 wide. Five rows are enough for any month, since day 31 falls in row
    // 30 / 7 = 4, the fifth; the first column starts with day 1 and not with a fixed weekday.
    const float gridWidth = kColumns * kCell + (kColumns - 1) * kCellGapX;
    auto& grid = kit.Fixed(p, "Days", {0.5f, 1.f}, {gridWidth, 5 * (kCellHeight + kCellGapY)},
                           {0.f, -420.f});
    grid.SetPivot({0.5f, 1.f});
    // All 31 cells are built once and in order, because Cell(day) reads index day - 1; the
    // calendar hides those its month does not have.
    for (int d = 1; d <= 31; ++d) {
        calendar.m_DaysList.push_back(&BuildCell(kit, grid.GetNode(), d));
    }
    elem.m_Calendar = &calendar;

    elem.m_PlayBtn =
        &kit.PillButton(p, "PlayButton", "green",
                        localization::LocalizationManager::GetLoca("key_dailychallenges_play_btn"),
                        {0.5f, 0.f}, {560.f, 170.f}, {0.f, 60.f});
    // Has to follow the assignment of m_PlayBtn: Wire adds no listener when the button is null,
    // and play would then do nothing.
    elem.Wire();
    return rt;
}

}  // namespace

DailyChallengesScreen* DailyChallengesScreen::ShowScreen(engine::Node& parent,
                                                         ShowRequestTypes requestType,
                                                         bool needShowMedalAnim,
                                                         std::function<void()> onCloseClick,
                                                         const DailyChallengesScreenDeps& deps) {
    // The old screen is dropped at once, with no fade. Its pending fader callbacks find their Ref
    // empty and stop.
    if (DailyChallengesScreen* open = sScreen.Get()) {
        open->sScreen = {};
        open->GetNode().Destroy();
    }
    const UiKit kit(deps.atlas);
    auto& rt = kit.Stretch(parent, "DailyChallengesScreen");
    Node& node = rt.GetNode();
    auto& screen = node.AddBehaviour<DailyChallengesScreen>();
    screen.mDeps = deps;
    screen.m_CG = &node.AddBehaviour<engine::CanvasGroup>();
    auto& back = kit.Stretch(node, "Backdrop");
    kit.Picture(back.GetNode(), "backdrop_menu", Color::Hex(0x6fb7e8));

    auto& title = kit.Fixed(node, "Title", {0.5f, 1.f}, {760.f, 130.f}, {0.f, -50.f});
    title.SetPivot({0.5f, 1.f});
    auto& titleText = kit.Label(
        title.GetNode(), localization::LocalizationManager::GetLoca("key_dailychallenges_title2"),
        80.f, true, UiKit::kTextLight);
    titleText.SetAutoShrink(true, 48.f);
    titleText.SetShadow(Color{0.f, 0.f, 0.f, 0.25f});
    screen.m_CloseBtn = &kit.RoundButton(node, "CloseButton", "red", "icon_close", {1.f, 1.f},
                                         130.f, {-30.f, -40.f});

    auto& view = kit.Fixed(node, "Carousel", {0.5f, 0.5f}, {1080.f, kViewHeight}, {0.f, kViewY});
    view.GetNode().AddBehaviour<engine::RectMask>();
    view.GetNode().AddBehaviour<engine::Image>().SetColor(Color::Clear());  // drags anywhere
    auto& content = kit.Stretch(view.GetNode(), "Content");
    auto& carousel = view.GetNode().AddBehaviour<ui::CarouselScrollViewHorizontalAdvanced>();
    carousel.content = &content;
    carousel.mSetElemWidthAsViewPort = true;
    carousel.elSpacing = 40.f;
    carousel.m_CenterElemsAfterMove = true;
    // kit and deps are captured by value: the carousel can call this after ShowScreen has returned
    // and its locals are gone.
    carousel.makePage = [kit, deps](Node& parentNode) -> engine::RectTransform& {
        return BuildPage(kit, parentNode, deps);
    };
    // The arrows sit in the month title's row, over the page's corners.
    const float arrowY = kViewY + kViewHeight / 2.f - 20.f - 105.f;
    // arrowY is -70 + 780 - 20 - 105 = 585: the view's top edge, less the panel's inset of 20,
    // less 105 to the middle of the title (50 offset plus half of its 110 height).
    carousel.leftBtn = &kit.RoundButton(node, "LeftButton", "blue", "icon_chevron_left",
                                        {0.f, 0.5f}, 120.f, {60.f, arrowY});
    carousel.rightBtn = &kit.RoundButton(node, "RightButton", "blue", "icon_chevron_right",
                                         {1.f, 0.5f}, 120.f, {-60.f, arrowY});
    screen.m_ScrollView = &carousel;

    // Added after the carousel and buttons so that the medal is drawn above them; inactive until a
    // win has to be shown.
    auto& medalLayer = kit.Stretch(node, "MedalAnim");
    auto& medalAnim = medalLayer.GetNode().AddBehaviour<DailyChallengesScreen_MedalAnim>();
    auto& medal = kit.Fixed(medalLayer.GetNode(), "Medal", {0.f, 0.f}, {192.f, 216.f});
    medal.SetPivot({0.5f, 0.5f});
    kit.Picture(medal.GetNode(), "medal_gold", Color::Hex(0xffc93c)).SetRaycastTarget(false);
    auto& firstPoint = kit.Fixed(medalLayer.GetNode(), "FirstPoint", {0.5f, 0.7f}, {10.f, 10.f});
    medalAnim.m_MedalIconTr = &medal;
    medalAnim.m_FirstPointTr = &firstPoint;
    medalAnim.m_StartPos = {540.f, 960.f};
    medalLayer.GetNode().SetActive(false);
    screen.m_MedalAnim = &medalAnim;

    screen.m_CloseBtn->OnClick.Add(&screen, [&screen] { screen.PressClose(); });
    // Recorded before Show, so HideScreen and a second ShowScreen can find this screen while it is
    // still fading in.
    sScreen = engine::Ref<DailyChallengesScreen>(screen);
    screen.Show(requestType, needShowMedalAnim, std::move(onCloseClick));
    return &screen;
}

void DailyChallengesScreen::Show(ShowRequestTypes requestType, bool needShowMedalAnim,
                                 std::function<void()> onCloseClick) {
    // Invisible and dead to input until the fader covers the parent, so the unfilled screen is not
    // seen.
    m_CG->SetAlpha(0.f);
    m_CG->SetInteractable(false);
    auto self = engine::Ref<DailyChallengesScreen>(*this);
    ui::UIManager::ShowFader([self, requestType, needShowMedalAnim,
                              onCloseClick = std::move(onCloseClick)]() mutable {
        // By now HideScreen may have started to close this screen or another ShowScreen replaced
        // it; either way it must not be filled or shown.
        if (!self || self->mClosing) {
            return;
        }
        DailyChallengesScreen& s = *self;
        s.mOnCloseClick = std::move(onCloseClick);
        s.mNeedShowMedalAnim = needShowMedalAnim;
        if (requestType != ShowRequestTypes::ReturnFromGame && s.mDeps.events) {
            s.mDeps.events->SendEvent__daily_challenges_screen_enter(
                requestType == ShowRequestTypes::WinScreen ? "win_screen" : "start_screen");
        }
        // Init comes before the medal setup, which looks up its page in the month list and
        // carousel filled there.
        s.Init();
        if (s.mNeedShowMedalAnim) {
            s.m_MedalAnim->GetNode().SetActive(true);
            s.m_MedalAnim->GetNode().SetSiblingIndex(s.GetNode().ChildCount() - 1);
            const int index = s.PageIndexOf(DailyChallengesDataManager::SelectedYear(),
                                            DailyChallengesDataManager::SelectedMonth());
            if (index >= 0) {
                s.m_ScrollView->GoToIndex(index);
            }
            DailyChallengesScreen_ChallengeElem* page = s.Page(index);
            if (auto* cell = page && page->m_Calendar
                                 ? page->m_Calendar->Cell(DailyChallengesDataManager::SelectedDay())
                                 : nullptr) {
                // Set while the screen is still at alpha 0, so the day does not show its completed
                // look before the medal reaches it; Reinit redraws it on landing.
                cell->ShowPreMedalLook();
            }
        }
        s.m_CG->SetAlpha(1.f);
        ui::UIManager::HideFader([self] {
            if (self && !self->mClosing) {
                // Input opens only once the fader is gone; before this the close button cannot run
                // PressClose.
                self->m_CG->SetInteractable(true);
                ui::UIManager::ScreenShown("dailychallenges");
                self->AfterShow();
            }
        });
    });
}

void DailyChallengesScreen::Init() {
    mUsedMonthesList.clear();
    const engine::CivilTime first = GlobalGameData::DailyChallenges_StartDate().Civil();
    const engine::IClock* clock = DataContext::Current().clock;
    const engine::CivilTime today = (clock ? clock->LocalNow() : engine::DateTime()).Civil();
    const int selYear = DailyChallengesDataManager::SelectedYear();
    const int selMonth = DailyChallengesDataManager::SelectedMonth();
    int wanted = -1;
    int y = first.year, m = first.month;
    mUsedMonthesList.push_back({y, m});
    if (y == selYear && m == selMonth) {
        wanted = 0;
    }
    // Start 11/2023 with today 2/2024 adds 12/2023, 1/2024 and 2/2024 to the first entry, giving
    // four months with today's at index 3.
    while (!(y == today.year && m == today.month)) {
        if (++m > 12) {
            m = 1;
            ++y;
        }
        // Reached when the configured start lies after today: the first step is already past
        // today, and the list keeps the start month alone instead of growing without end.
        if (y > today.year || (y == today.year && m > today.month)) {
            break;
        }
        mUsedMonthesList.push_back({y, m});
        if (y == selYear && m == selMonth) {
            wanted = static_cast<int>(mUsedMonthesList.size()) - 1;
        }
    }
    const auto pages = m_ScrollView->Init(static_cast<int>(mUsedMonthesList.size()));
    // Page i begins as month i; later the carousel names the month each changed page has to show.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        FillPage(*pages[i], static_cast<int>(i));
    }
    m_ScrollView->OnElementChangedEvent.Add(
        this, [this](engine::RectTransform& page, int index) { FillPage(page, index); });
    // Falls back to the newest month when the selected one is not listed, for example if it lies
    // before the start.
    m_ScrollView->GoToIndex(wanted >= 0 ? wanted : static_cast<int>(mUsedMonthesList.size()) - 1);
}

void DailyChallengesScreen::FillPage(engine::RectTransform& page, int index) {
    auto* elem = page.GetNode().GetBehaviour<DailyChallengesScreen_ChallengeElem>();
    if (!elem || index < 0 || index >= static_cast<int>(mUsedMonthesList.size())) {
        return;
    }
    const MonthDate& month = mUsedMonthesList[static_cast<std::size_t>(index)];
    elem->Init(month.year, month.month);
    elem->OnPlayClickedEvent.Add(this, [this](int y, int m, int d) { OnPlay(y, m, d); });
}

// -1 means the month is not listed; Show then leaves the carousel where Init put it.
int DailyChallengesScreen::PageIndexOf(int year, int month) const {
    for (std::size_t i = 0; i < mUsedMonthesList.size(); ++i) {
        if (mUsedMonthesList[i].year == year && mUsedMonthesList[i].month == month) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

DailyChallengesScreen_ChallengeElem* DailyChallengesScreen::Page(int index) const {
    engine::RectTransform* rt = m_ScrollView ? m_ScrollView->PageAt(index) : nullptr;
    return rt ? rt->GetNode().GetBehaviour<DailyChallengesScreen_ChallengeElem>() : nullptr;
}

DailyChallengesScreen_ChallengeElem* DailyChallengesScreen::CurrentPage() const {
    return m_ScrollView ? Page(m_ScrollView->CurrentIndex()) : nullptr;
}

// Runs once the fader is gone. Both routes end in ShowHelp, directly or after the medal, since
// only that leads to mSettled.
void DailyChallengesScreen::AfterShow() {
    if (!mNeedShowMedalAnim) {
        ShowHelp();
        return;
    }
    mNeedShowMedalAnim = false;
    const int index = PageIndexOf(DailyChallengesDataManager::SelectedYear(),
                                  DailyChallengesDataManager::SelectedMonth());
    DailyChallengesScreen_ChallengeElem* page = Page(index);
    DailyChallenges_CalendarDay* cell =
        page && page->m_Calendar ? page->m_Calendar->Cell(DailyChallengesDataManager::SelectedDay())
                                 : nullptr;
    // No such page or day: the layer that Show switched on is put away and the flow goes on
    // without a medal.
    if (!cell) {
        m_MedalAnim->GetNode().SetActive(false);
        ShowHelp();
        return;
    }
    // Measured at this point, with the page in place, as the cell's position depends on where the
    // carousel has put its page.
    const engine::Vec2 target = engine::RectTransform::Of(cell->GetNode())->CanvasRect().Center();
    auto cellRef = engine::Ref<DailyChallenges_CalendarDay>(*cell);
    auto self = engine::Ref<DailyChallengesScreen>(*this);
    // The flight takes time, so screen and cell are checked separately on landing; a lost cell
    // only skips its redraw.
    m_MedalAnim->Fly(target, [self, cellRef] {
        if (!self) {
            return;
        }
        if (cellRef) {
            cellRef->Reinit();
        }
        self->m_MedalAnim->GetNode().SetActive(false);
        self->ShowHelp();
    });
}

// mSettled turns true only from the help controller's callback, so Settled() stays false until
// then.
void DailyChallengesScreen::ShowHelp() {
    DailyChallenges_HelpScreenController::Show(
        [self = engine::Ref<DailyChallengesScreen>(*this)] {
            if (self) {
                self->mSettled = true;
            }
        },
        mDeps);
}

void DailyChallengesScreen::OnPlay(int year, int month, int day) {
    // A press that arrives during the fade-out must not start a game.
    if (mClosing) {
        return;
    }
    engine::Log::Info("[DailyChallengesScreen] play {}-{}-{}", year, month, day);
    if (mDeps.play) {
        mDeps.play->StartPlay(EnterType::dc_screen, year, month, day, -1);
    }
}

// Close takes its argument by value, so the completion is copied and survives the screen's
// destruction.
void DailyChallengesScreen::PressClose() {
    Close(mOnCloseClick);
}

// With no screen open the completion runs before this returns; otherwise it waits for the fader.
void DailyChallengesScreen::HideScreen(std::function<void()> complete) {
    if (DailyChallengesScreen* open = sScreen.Get()) {
        open->Close(std::move(complete));
    } else if (complete) {
        complete();
    }
}

// mClosing makes a second close a no-op, so the fader and the completion are not run twice.
// sScreen is emptied right away, which makes Current() null during the fade and lets a new screen
// be opened.
void DailyChallengesScreen::Close(std::function<void()> complete) {
    if (mClosing) {
        return;
    }
    mClosing = true;
    if (sScreen.Get() == this) {
        sScreen = {};
    }
    m_CG->SetInteractable(false);
    // Stops page changes during the fade from refilling pages.
    m_ScrollView->OnElementChangedEvent.Remove(this);
    auto self = engine::Ref<DailyChallengesScreen>(*this);
    ui::UIManager::ShowFader([self, complete = std::move(complete)] {
        // The node is destroyed first and the completion called afterwards, even if the screen was
        // already gone.
        if (self) {
            self->m_CG->SetAlpha(0.f);
            self->GetNode().Destroy();
        }
        if (complete) {
            complete();
        }
    });
}

}  // namespace quorvane::modules::dc
