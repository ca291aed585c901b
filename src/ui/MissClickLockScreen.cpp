/*
 * Plays a chain of text pops on one sequence and hides the screen when it ends. Show resets the
 * content to invisible, the completion of showScreen starts the animation, and its end leads
 * through Hide to the stored callback.
 */
#include "src/ui/MissClickLockScreen.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/data/GlobalGameData.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"

namespace quorvane::ui {

std::vector<std::string> MissClickLockScreen::PopTexts(int countdown) {
    std::vector<std::string> texts{
        localization::LocalizationManager::GetLoca("key_missclicklockscreen")};
    // A countdown of 3 gives the message, then 3, 2, 1; zero or less gives the message alone.
    for (int n = countdown; n >= 1; --n) {
        texts.push_back(std::to_string(n));
    }
    return texts;
}

const std::string& MissClickLockScreen::ShownText() const {
    static const std::string none;
    return m_Text ? m_Text->GetText() : none;
}

void MissClickLockScreen::KillSeq() {
    if (auto s = std::exchange(mSeq, nullptr)) {
        s->Kill(false);
    }
}

void MissClickLockScreen::OnDisable() {
    KillSeq();
    BaseScreen::OnDisable();
}

void MissClickLockScreen::Show(std::function<void()> complete) {
    setScreenType();
    // A sequence left from an earlier showing would otherwise end in Hide and close this one.
    KillSeq();
    mComplete = std::move(complete);
    if (m_CG) {
        m_CG->SetAlpha(0.f);
    }
    if (m_Text) {
        if (auto* rt = engine::RectTransform::Of(m_Text->GetNode())) {
            rt->SetAnchoredPosition({0.f, 0.f});
        }
        m_Text->GetNode().SetLocalScale({0.f, 0.f});
    }
    showScreen(
        [this] {
            UIManager::ScreenShown("missclicklock");
            StartAnimation();
        },
        false);
}

void MissClickLockScreen::AppendPop(engine::Sequence& s, const std::string& text) {
    engine::Node& textNode = m_Text->GetNode();
    auto* rt = engine::RectTransform::Of(textNode);
    // The pops are all built in advance, so each text is set by a callback when its turn comes,
    // not while building.
    s.AppendCallback([this, text, rt] {
        m_Text->SetText(text);
        m_Text->GetNode().SetLocalScale({0.f, 0.f});
        if (rt) {
            rt->SetAnchoredPosition({0.f, 0.f});
        }
    });
    // Taken before the fade is appended: the settle goes in at start + 0.25, as the growth ends,
    // and is done at 0.35, inside the 0.5 s fade-in.
    const float start = s.Duration();
    auto fadeIn = engine::UiTweens::Alpha(*m_CG, 1.f, 0.5f);
    fadeIn->SetEase(engine::Ease::Linear);
    s.Append(fadeIn);
    auto grow = engine::UiTweens::Scale(textNode, {1.4f, 1.4f}, 0.25f);
    grow->SetEase(engine::Ease::OutSine);
    s.Join(grow);
    auto settle = engine::UiTweens::Scale(textNode, {1.f, 1.f}, 0.1f);
    settle->SetEase(engine::Ease::InSine);
    s.Insert(start + 0.25f, settle);
    if (rt) {
        auto rise = engine::UiTweens::AnchoredPosition(*rt, {0.f, kRiseY}, 0.4f);
        rise->SetEase(engine::Ease::InBack);
        s.Append(rise);
    } else {
        // Gives the fade-out a step of its own to join; without it the fade-out would run
        // alongside the fade-in.
        s.AppendInterval(0.f);
    }
    auto fadeOut = engine::UiTweens::Alpha(*m_CG, 0.f, 0.5f);
    fadeOut->SetEase(engine::Ease::Linear);
    // The 0.4 s rise and the 0.5 s fade-out overlap, so a pop lasts 0.5 + 0.5 = 1 second.
    s.Join(fadeOut);
}

void MissClickLockScreen::StartAnimation() {
    KillSeq();
    if (!m_CG || !m_Text) {
        // Nothing to animate: hiding at once still leads to the completion, so the caller is not
        // left waiting.
        Hide();
        return;
    }
    auto s = GetRuntime().Tweens().CreateSequence();
    s->SetUpdate(true).SetLink(GetNode());
    for (const std::string& text : PopTexts(GlobalGameData::cfg().LockOnMissClick_Countdown)) {
        AppendPop(*s, text);
    }
    s->OnComplete([this] {
        mSeq = nullptr;
        Hide();
    });
    mSeq = s;
}

void MissClickLockScreen::Hide() {
    KillSeq();
    hideScreen([this] {
        if (auto complete = std::exchange(mComplete, nullptr)) {
            complete();
        }
    });
}

}  // namespace quorvane::ui
