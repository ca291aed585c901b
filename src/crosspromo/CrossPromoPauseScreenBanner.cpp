/*
 * Gates the banner by configuration, then runs each show as a chain: StartInit resets the banner
 * and either goes straight on or waits for the promotion event, ContinueInit picks a game, and
 * ShowAnim slides the rect from m_HidePos to m_ShowPos. mSeq holds the running slide, and KillSeq
 * stops it before another starts. Wire comes before StartInit, since it finds the rect that the
 * slides move.
 */
#include "src/crosspromo/CrossPromoPauseScreenBanner.h"

#include "engine/core/Node.h"
#include "engine/ui/UiTweens.h"
#include "src/crosspromo/CrossPromoManager.h"
#include "src/data/GlobalGameData.h"
#include "src/ui/UIManager.h"

namespace quorvane::modules::crosspromo {

void CrossPromoPauseScreenBanner::Wire() {
    const GameConfig& cfg = GlobalGameData::cfg();
    if (cfg.CrossPromo_Active != 1 || cfg.CrossPromo_PauseScreenBanner_Active != 1) {
        GetNode().Destroy();
        return;
    }
    mRt = engine::RectTransform::Of(GetNode());
    for (engine::Button* b : m_Btns) {
        b->OnClick.Add(this, [this] { OnClick(); });
    }
    if (mRt) {
        mRt->SetAnchoredPosition(m_HidePos);
    }
    CrossPromoManager::OnPromoActiveEvent().Add(this, [this](bool v) { NeedActivate(v); });
    NeedActivate(CrossPromoManager::PromoActive());
}

// Acts only when the promotion ends while the banner is out. A banner that is still hidden stays
// alive, so a later StartInit can wait for the promotion to return.
void CrossPromoPauseScreenBanner::NeedActivate(bool val) {
    if (!val && mNowShow) {
        GetNode().SetActive(false);
        GetNode().Destroy();
    }
}

void CrossPromoPauseScreenBanner::StartInit() {
    // Drops a wait left by an earlier StartInit, so repeated calls leave at most one pending.
    CrossPromoManager::OnPromoActiveEvent().Remove(&mCurData);
    SetButtons(false);
    KillSeq();
    if (mRt) {
        mRt->SetAnchoredPosition(m_HidePos);
    }
    if (m_GameNameText) {
        m_GameNameText->SetText("");
    }
    if (m_Img) {
        m_Img->SetSprite({});
    }
    mCurData = {};
    if (CrossPromoManager::PromoActive()) {
        ContinueInit(true);
    } else {
        // Keyed apart from NeedActivate's subscription.
        CrossPromoManager::OnPromoActiveEvent().Add(&mCurData, [this](bool v) { ContinueInit(v); });
    }
}

void CrossPromoPauseScreenBanner::ContinueInit(bool promoactive) {
    // The wait ends with the first notification, whatever its value; after a false one nothing
    // shows until StartInit runs again.
    CrossPromoManager::OnPromoActiveEvent().Remove(&mCurData);
    if (!GetNode().ActiveInHierarchy() || !promoactive) {
        return;
    }
    mCurData = CrossPromoManager::GetRandomGameData();
    if (m_GameNameText) {
        m_GameNameText->SetText(mCurData.GameName);
    }
    if (m_Img && textures && mCurData.UsedSprite) {
        if (auto tex = textures->LoadFromMemory("crosspromo_banner/" + mCurData.PackageName,
                                                *mCurData.UsedSprite)) {
            m_Img->SetSprite({.texture = tex});
        }
    }
    // An empty package name means there is no game to offer, so no slide starts and no autoshow
    // event is sent.
    if (!mCurData.PackageName.empty()) {
        ShowAnim();
    }
}

void CrossPromoPauseScreenBanner::Send(analytics::CrossPromotionStatus status,
                                       analytics::CrossPromotionPlacement place) {
    if (auto* events = ui::UIManager::Events()) {
        events->SendEvent__cross_promotion(
            status, place, analytics::CrossPromotionShowReason::rotation, mCurData.GameName, "", 0);
    }
}

void CrossPromoPauseScreenBanner::ShowAnim() {
    // Set before the slide begins, so a promotion that ends halfway through still removes the
    // banner.
    mNowShow = true;
    KillSeq();
    Send(analytics::CrossPromotionStatus::autoshow, m_Place);
    if (!mRt) {
        SetButtons(true);
        return;
    }
    auto move = engine::UiTweens::AnchoredPosition(*mRt, m_ShowPos, 0.5f);
    move->SetEase(engine::Ease::OutBack);
    move->OnComplete([this] {
        // The finished slide is forgotten here, so a later KillSeq does not touch it. Taps are
        // accepted only from this point on.
        mSeq = nullptr;
        SetButtons(true);
        ui::UIManager::ScreenShown("crosspromo_banner");
    });
    mSeq = move;
}

void CrossPromoPauseScreenBanner::OnClick() {
    Send(analytics::CrossPromotionStatus::get_app,
         analytics::CrossPromotionPlacement::start_window);
    CrossPromoManager::GoToStore(mCurData);
    Hide();
}

void CrossPromoPauseScreenBanner::Hide() {
    // Cleared before the slide out, so NeedActivate no longer destroys the banner during it.
    mNowShow = false;
    KillSeq();
    SetButtons(false);
    if (!mRt) {
        return;
    }
    auto move = engine::UiTweens::AnchoredPosition(*mRt, m_HidePos, 0.3f);
    move->SetEase(engine::Ease::InBack);
    move->OnComplete([this] {
        mSeq = nullptr;
        SetButtons(true);
    });
    mSeq = move;
}

void CrossPromoPauseScreenBanner::SetButtons(bool on) {
    for (engine::Button* b : m_Btns) {
        b->SetInteractable(on);
    }
}

void CrossPromoPauseScreenBanner::KillSeq() {
    // mSeq is emptied before Kill, so anything Kill sets off finds no slide to stop again.
    if (auto s = std::exchange(mSeq, nullptr)) {
        s->Kill(false);
    }
}

void CrossPromoPauseScreenBanner::OnDisable() {
    KillSeq();
    mNowShow = false;
    if (mRt) {
        mRt->SetAnchoredPosition(m_HidePos);
    }
}

// Both keys need removing, because the lambdas under each capture this.
void CrossPromoPauseScreenBanner::OnDestroy() {
    KillSeq();
    CrossPromoManager::OnPromoActiveEvent().Remove(this);
    CrossPromoManager::OnPromoActiveEvent().Remove(&mCurData);
}

}  // namespace quorvane::modules::crosspromo
