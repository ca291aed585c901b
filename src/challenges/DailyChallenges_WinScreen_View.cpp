/*
 * Builds the win screen in code and runs it as a chain of steps. Show sets the texts and brings in
 * the fader, Reveal grows the medal and titles, AfterMedal adds stars and perhaps an ad,
 * GrowButtons makes the buttons pressable, and Leave fades out, destroys the node and reports the
 * result. Most steps start from a callback of the step before, which holds a Ref from Self() and
 * stops if the view is gone. mSeq keeps the running sequence so it can be killed, and leaving_
 * keeps late callbacks from carrying on a screen that is on its way out.
 */
#include "src/challenges/DailyChallenges_WinScreen_View.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiTweens.h"
#include "src/ads/IAdsManager.h"
#include "src/audio/SoundsController.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/RaysGraphic.h"
#include "src/ui/UiKit.h"

namespace quorvane::modules::dc {
namespace {

using engine::Color;
using engine::Vec2;
using localization::LocalizationManager;

// kAngles in Build has to list this many angles: a missing one would silently become 0 degrees.
// The star sizes are also picked by index and assume six.
constexpr int kStars = 6;
constexpr float kGrowSeconds = 0.3f;
constexpr float kFillSeconds = 0.5f;

}  // namespace

// Creates the whole tree once. Title, description and main button start with empty texts because
// they depend on the request and are set by Show; the back button's text is fixed here. The root
// is switched off at the end, so nothing appears before Show.
DailyChallenges_WinScreen_View& DailyChallenges_WinScreen_View::Build(const ui::UiKit& kit,
                                                                      engine::Node& parent) {
    auto& rt = kit.Stretch(parent, "DCWinScreen");
    engine::Node& node = rt.GetNode();
    auto& view = node.AddBehaviour<DailyChallenges_WinScreen_View>();
    view.m_BackCG = &node.AddBehaviour<engine::CanvasGroup>();
    auto& back = kit.Stretch(node, "Backdrop");
    kit.Picture(back.GetNode(), "backdrop_menu", Color::Hex(0x6fb7e8));
    auto& rays = kit.Fixed(node, "Rays", {0.5f, 0.66f}, {1500.f, 1500.f});
    auto& raysImg = rays.GetNode().AddBehaviour<RaysGraphic>();
    raysImg.SetColor({1.f, 1.f, 1.f, 0.3f});
    raysImg.SetRaycastTarget(false);

    // The medal: its ribbon, the unearned disc, and the gold disc filled over it from the
    // bottom by the stages won. The disc art is the ribbon art's disc, cut out.
    auto& medal = kit.Fixed(node, "Medal", {0.5f, 0.66f}, {440.f, 495.f});
    view.m_MedalTr = &medal.GetNode();
    auto& ribbon = kit.Stretch(medal.GetNode(), "Ribbon");
    kit.Picture(ribbon.GetNode(), "medal_ribbon", Color::Clear()).SetRaycastTarget(false);
    // The art's proportions are 192 by 216, scaled to the medal's 440 by 495, which is the same
    // factor of about 2.29 on both axes. A disc 144 units wide therefore comes out at 330, and its
    // offset of 2 units down at about 4.6.
    constexpr float kDisc = 144.f * 440.f / 192.f;
    auto& disc = kit.Fixed(medal.GetNode(), "Disc", {0.5f, 78.f / 216.f}, {kDisc, kDisc},
                           {0.f, -kDisc * 2.f / 144.f});
    disc.SetPivot({0.5f, 0.5f});
    auto& empty = kit.Stretch(disc.GetNode(), "Empty");
    kit.Picture(empty.GetNode(), "medal_disc_empty", Color::Hex(0xbdbdbd)).SetRaycastTarget(false);
    auto& fill = kit.Stretch(disc.GetNode(), "Fill");
    view.m_MedalFillImg = &kit.Picture(fill.GetNode(), "medal_disc_gold", Color::Hex(0xffc93c));
    view.m_MedalFillImg->SetRaycastTarget(false);
    view.m_MedalFillImg->SetType(engine::Image::Type::Filled);
    view.m_MedalFillImg->SetFill(engine::Image::FillMethod::Vertical, 0);

    // Around the disc's centre, on both sides and over its shoulders (not on the ribbon).
    auto& stars = kit.Fixed(node, "MedalStars", {0.5f, 0.66f}, {10.f, 10.f}, {0.f, -68.f});
    view.m_MedalStarsGO = &stars.GetNode();
    // Degrees counter-clockwise from the right, running from the lower left over the top to the
    // lower right. The stars sit on an ellipse with radii 270 and 230: 130 degrees gives about
    // (-174, 176), the upper left.
    constexpr float kAngles[kStars] = {205.f, 165.f, 130.f, 50.f, 15.f, -25.f};
    for (int i = 0; i < kStars; ++i) {
        const float a = kAngles[i] * 3.14159265f / 180.f;
        // Sizes mirror left to right: 72 for the upper pair, 96 for the pair beside it, 80 for the
        // lowest pair.
        const float size = (i == 2 || i == 3) ? 72.f : (i == 1 || i == 4 ? 96.f : 80.f);
        auto& star = kit.Fixed(stars.GetNode(), "Star" + std::to_string(i), {0.5f, 0.5f},
                               {size, size}, {std::cos(a) * 270.f, std::sin(a) * 230.f});
        kit.Picture(star.GetNode(), "star_full", Color::Hex(0xf2b632)).SetRaycastTarget(false);
    }

    auto& texts = kit.Fixed(node, "Titles", {0.5f, 0.37f}, {960.f, 400.f});
    view.m_TitleTextsTr = &texts.GetNode();
    kit.Picture(texts.GetNode(), "panel", Color::Hex(0xfbf6ec)).SetRaycastTarget(false);
    auto& titleRt = kit.Fixed(texts.GetNode(), "Title", {0.5f, 0.5f}, {860.f, 140.f});
    view.m_TitleText = &kit.Label(titleRt.GetNode(), "", 76.f, true);
    view.m_TitleText->SetAutoShrink(true, 48.f);
    auto& descrRt = kit.Fixed(texts.GetNode(), "Descr", {0.5f, 0.27f}, {840.f, 150.f});
    view.m_DescrText = &kit.Label(descrRt.GetNode(), "", 46.f);
    view.m_DescrText->SetWrap(true);
    view.m_DescrText->SetAutoShrink(true, 34.f);

    auto& btns = kit.Stretch(node, "Buttons");
    view.m_BtnsTr = &btns.GetNode();
    view.m_MainBtn =
        &kit.PillButton(btns.GetNode(), "MainButton", "green", "", {0.5f, 0.2f}, {680.f, 184.f});
    view.m_MainBtnText = ui::UiKit::ButtonLabel(*view.m_MainBtn);
    if (view.m_MainBtnText) {
        view.m_MainBtnText->SetAutoShrink(true, 40.f);
    }
    view.m_BackToDCBtn =
        &kit.PillButton(btns.GetNode(), "BackToDCButton", "blue",
                        LocalizationManager::GetLoca("key_dailychallenges_winscreen_back"),
                        {0.5f, 0.1f}, {800.f, 160.f});
    if (auto* label = ui::UiKit::ButtonLabel(*view.m_BackToDCBtn)) {
        // One line: "Zurück zu den Herausforderungen" shrinks rather than wraps.
        label->SetWrap(false);
        label->SetFontSize(52.f);
        label->SetAutoShrink(true, 34.f);
    }
    view.m_MainBtn->OnClick.Add(&view, [v = &view] { v->OnMainClick(); });
    view.m_BackToDCBtn->OnClick.Add(&view, [v = &view] { v->OnBackClick(); });
    node.SetActive(false);
    return view;
}

// Common set-up for the reveal and button sequences. The caller puts the result in mSeq, which is
// how KillSeqs finds it.
std::shared_ptr<engine::Sequence> DailyChallenges_WinScreen_View::NewSeq() {
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    return seq;
}

// Show, Leave and OnDestroy all come through here. The star turns loop without end, so they have
// to be stopped explicitly; mSeq is emptied before its kill, so the field never points at a killed
// sequence.
void DailyChallenges_WinScreen_View::KillSeqs() {
    if (auto t = std::exchange(mSeq, nullptr)) {
        t->Kill(false);
    }
    for (auto& spin : starSpins_) {
        spin->Kill(false);
    }
    starSpins_.clear();
}

void DailyChallenges_WinScreen_View::OnDestroy() {
    KillSeqs();
}

void DailyChallenges_WinScreen_View::Show(const ui::DCWinScreenRequest& request,
                                          std::function<void()> onShow,
                                          std::function<void(BtnTypes)> pressed) {
    request_ = request;
    onShow_ = std::move(onShow);
    pressed_ = std::move(pressed);
    mIsFake = request.isFake;
    mNextLevelAdShowed = false;
    shown_ = leaving_ = false;
    GetNode().SetActive(true);
    KillSeqs();

    // completedStages includes the stage just won, so 3 of 3 is the last stage and 2 of 3 is not.
    // Three sets of texts follow: a last stage names the month and day, a last stage with mIsFake
    // set shows the total as both numbers, and an earlier stage offers the next one.
    const bool last = request.completedStages == request.totalStages;
    const std::string total = std::to_string(request.totalStages);
    if (last && !mIsFake) {
        m_TitleText->SetText(
            LocalizationManager::GetLoca("key_dailychallenges_winscreen_congratulations"));
        m_DescrText->SetText(
            LocalizationManager::GetLocaFormat("key_dailychallenges_winscreen_descr",
                                               {request.month, std::to_string(request.dayNum)}));
        m_DescrText->GetNode().SetActive(true);
        m_MainBtnText->SetText(
            LocalizationManager::GetLoca("key_dailychallenges_winscreen_collect"));
    } else if (last) {
        m_TitleText->SetText(LocalizationManager::GetLocaFormat(
            "key_dailychallenges_winscreen_stages_completed", {total, total}));
        m_DescrText->GetNode().SetActive(false);
        m_MainBtnText->SetText(LocalizationManager::GetLoca("key_dailychallenges_title2"));
    } else {
        m_TitleText->SetText(
            LocalizationManager::GetLocaFormat("key_dailychallenges_winscreen_stages_completed",
                                               {std::to_string(request.completedStages), total}));
        m_DescrText->GetNode().SetActive(false);
        m_MainBtnText->SetText(
            LocalizationManager::GetLoca("key_dailychallenges_winscreen_next_stage"));
    }
    // On the last stage the main button is the only way out. GrowButtons reads this active state
    // to decide whether the back button takes part in the animation.
    m_BackToDCBtn->GetNode().SetActive(!last);
    // The title alone sits in the middle of its panel; with the description, above it.
    if (auto* titleRt = engine::RectTransform::Of(m_TitleText->GetNode())) {
        titleRt->SetAnchoredPosition({0.f, m_DescrText->GetNode().ActiveSelf() ? 75.f : 0.f});
    }

    // The canvas group sits on the root, which is already active, so alpha 0 hides the whole
    // screen while the fader is still closing over the game. The zero scales are where the grow
    // tweens start.
    m_BackCG->SetAlpha(0.f);
    for (engine::Node* n :
         {m_MedalTr, m_TitleTextsTr, &m_MainBtn->GetNode(), &m_BackToDCBtn->GetNode()}) {
        n->SetLocalScale({0.f, 0.f});
    }
    // Dead until GrowButtons finishes, so a tap during the reveal cannot leave the screen.
    for (engine::Button* b : {m_MainBtn, m_BackToDCBtn}) {
        b->SetInteractable(false);
    }
    // At least 1, so a request with no stages does not divide by zero.
    const float total_f = static_cast<float>(std::max(request.totalStages, 1));
    // Starts one stage short, so that Reveal can animate the stage just won: 2 of 3 starts at 1/3
    // and grows to 2/3. With mIsFake set the disc starts full and Reveal leaves out the fill.
    m_MedalFillImg->SetFillAmount(
        mIsFake ? 1.f : static_cast<float>(request.completedStages - 1) / total_f);
    m_MedalStarsGO->SetActive(false);

    // The switch happens while the fader covers everything: the screen becomes visible, onShow
    // runs once, and only then does the fader lift and the reveal begin. The second check is
    // needed because onShow, or anything else during the fade, may have closed the screen.
    ui::UIManager::ShowFader([self = Self()] {
        if (!self || self->leaving_) {
            return;
        }
        self->m_BackCG->SetAlpha(1.f);
        if (auto cb = std::exchange(self->onShow_, nullptr)) {
            cb();
        }
        ui::UIManager::HideFader([self] {
            if (self && !self->leaving_) {
                self->Reveal();
            }
        });
    });
}

// Medal, titles and fill run one after another: 0.3 + 0.3 + 0.5 = 1.1 seconds, or 0.6 when mIsFake
// drops the fill.
void DailyChallenges_WinScreen_View::Reveal() {
    audio::SoundsController::PlaySound(audio::SoundTypes::WinLevel);
    auto seq = NewSeq();
    seq->Append(engine::UiTweens::Scale(*m_MedalTr, {1.f, 1.f}, kGrowSeconds)
                    ->SetEase(engine::Ease::OutBack)
                    .shared_from_this());
    seq->Append(engine::UiTweens::Scale(*m_TitleTextsTr, {1.f, 1.f}, kGrowSeconds)
                    ->SetEase(engine::Ease::OutBack)
                    .shared_from_this());
    if (!mIsFake) {
        const float total = static_cast<float>(std::max(request_.totalStages, 1));
        seq->Append(
            engine::UiTweens::FillAmount(
                *m_MedalFillImg, static_cast<float>(request_.completedStages) / total, kFillSeconds)
                ->SetEase(engine::Ease::OutQuad)
                .shared_from_this());
    }
    seq->OnComplete([self = Self()] {
        if (self) {
            // Cleared before AfterMedal, which may store the button sequence in the same field;
            // clearing it afterwards would lose that sequence and KillSeqs could not stop it.
            self->mSeq = nullptr;
            self->AfterMedal();
        }
    });
    mSeq = seq;
}

void DailyChallenges_WinScreen_View::AfterMedal() {
    // Tests the disc itself rather than the request, so a medal that started full through mIsFake
    // gets its stars too. Dividing n by n gives exactly 1, so no tolerance is needed.
    if (m_MedalFillImg->FillAmount() >= 1.f) {
        ShowStars();
    }
    // One time in two an interstitial before the buttons.
    const DataContext& ctx = DataContext::Current();
    // The draw is made only when the setting is 1. Without a random source the value is 1, so no
    // ad is offered.
    const bool offer = GlobalGameData::cfg().AdGameNextLevelBeforeIsActive == 1 &&
                       (ctx.random ? ctx.random->Range(0, 2) : 1) == 0;
    if (offer && ads && ads->AdIsReady(ads::PlacementId::game_next_level_before, false)) {
        // The buttons wait for the ad's callback, whose result is ignored, so they appear however
        // the ad ended. The flag makes OnMainClick skip its own ad, and the return keeps
        // GrowButtons from running twice.
        ads->ShowAd(ads::PlacementId::game_next_level_before, [self = Self()](auto) {
            if (self && !self->leaving_) {
                self->mNextLevelAdShowed = true;
                self->GrowButtons();
            }
        });
        return;
    }
    GrowButtons();
}

// Each star gets a grow tween, started 0.1 seconds after the previous star's, and an endless turn
// of 8 seconds per round. The sixth star starts at 0.5 and is full size at 1.0. Both tweens go
// into starSpins_ for KillSeqs. Without a random source all stars turn the same way.
void DailyChallenges_WinScreen_View::ShowStars() {
    m_MedalStarsGO->SetActive(true);
    const DataContext& ctx = DataContext::Current();
    const auto& stars = m_MedalStarsGO->Children();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::Node& star = *stars[i];
        star.SetLocalScale({0.f, 0.f});
        const float dir = (ctx.random ? ctx.random->Range(0, 2) : 0) == 0 ? 1.f : -1.f;
        auto grow = engine::UiTweens::Scale(star, {1.f, 1.f}, 0.5f);
        grow->SetEase(engine::Ease::OutBack).SetDelay(0.1f * static_cast<float>(i));
        grow->SetLink(GetNode());
        starSpins_.push_back(grow);
        auto spin = engine::UiTweens::Rotation(star, star.LocalRotation() + 360.f * dir, 8.f);
        spin->SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental)
            .SetDecorative(true)
            .SetLink(GetNode());
        starSpins_.push_back(spin);
    }
}

void DailyChallenges_WinScreen_View::GrowButtons() {
    auto seq = NewSeq();
    seq->Append(engine::UiTweens::Scale(m_MainBtn->GetNode(), {1.f, 1.f}, kGrowSeconds)
                    ->SetEase(engine::Ease::OutBack)
                    .shared_from_this());
    if (m_BackToDCBtn->GetNode().ActiveSelf()) {
        // Overlaps the main button's growth: that one runs from 0 to 0.3 seconds, this one from
        // 0.2 to 0.5.
        seq->Insert(0.2f,
                    engine::UiTweens::Scale(m_BackToDCBtn->GetNode(), {1.f, 1.f}, kGrowSeconds)
                        ->SetEase(engine::Ease::OutBack)
                        .shared_from_this());
    }
    // Only here do the buttons start to work and IsShown turn true, once they have reached full
    // size.
    seq->OnComplete([self = Self()] {
        if (!self || self->leaving_) {
            return;
        }
        self->mSeq = nullptr;
        for (engine::Button* b : {self->m_MainBtn, self->m_BackToDCBtn}) {
            b->SetInteractable(true);
        }
        self->shown_ = true;
        const bool last = self->request_.completedStages == self->request_.totalStages;
        ui::UIManager::ScreenShown(last && !self->mIsFake ? "dc_win_complete" : "dc_win");
    });
    mSeq = seq;
}

// The first press wins: both buttons go dead at once, so a double tap leaves once.
bool DailyChallenges_WinScreen_View::BeginLeave() {
    if (leaving_) {
        return false;
    }
    // Read by the fader callbacks in Show, the ad callback in AfterMedal and the completion in
    // GrowButtons, each of which then does nothing.
    leaving_ = true;
    shown_ = false;
    for (engine::Button* b : {m_MainBtn, m_BackToDCBtn}) {
        b->SetInteractable(false);
    }
    return true;
}

void DailyChallenges_WinScreen_View::OnMainClick() {
    if (!BeginLeave()) {
        return;
    }
    // A last stage with mIsFake set has no next stage to start, so the main button reports Back.
    // In the other cases, next stage or collect, it reports Main.
    const bool lastReplay = mIsFake && request_.completedStages == request_.totalStages;
    const BtnTypes result = lastReplay ? BtnTypes::Back : BtnTypes::Main;
    if (!mNextLevelAdShowed && ads && ads->AdIsReady(ads::PlacementId::game_next_level, false)) {
        // Checks only that the view still exists: leaving_ is already true here, so testing it as
        // the other callbacks do would keep the screen from ever leaving.
        ads->ShowAd(ads::PlacementId::game_next_level, [self = Self(), result](auto) {
            if (self) {
                self->Leave(result);
            }
        });
        return;
    }
    Leave(result);
}

// Leaves without an ad, unlike the main button.
void DailyChallenges_WinScreen_View::OnBackClick() {
    if (!BeginLeave()) {
        return;
    }
    Leave(BtnTypes::Back);
}

void DailyChallenges_WinScreen_View::Leave(BtnTypes result) {
    KillSeqs();
    ui::UIManager::ShowFader([self = Self(), result] {
        if (!self) {
            return;
        }
        for (engine::Button* b : {self->m_MainBtn, self->m_BackToDCBtn}) {
            b->GetNode().SetActive(false);
        }
        self->m_BackCG->SetAlpha(0.f);
        // Moved to a local because the node is destroyed before the call. The order lets the
        // caller open another screen from the callback with this one already inactive and marked
        // for removal.
        auto pressed = std::exchange(self->pressed_, nullptr);
        self->GetNode().SetActive(false);
        self->GetNode().Destroy();
        if (pressed) {
            pressed(result);
        }
    });
}

}  // namespace quorvane::modules::dc
