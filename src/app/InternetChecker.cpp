/*
 * A per-frame state machine decides whether the network answers and passes the result on. Start or
 * an immediate check puts it in Probing, Update polls the request there, and Answer stores the
 * verdict, tells buttons, listeners and waiting callbacks, then moves it to Waiting. When the wait
 * runs out, Update announces the last verdict, by event or by panel, and probes again. The panel
 * runs on its own tween sequence beside these phases, with the active flag of its node as the
 * record of whether it is showing.
 */
#include "src/app/InternetChecker.h"

#include <algorithm>
#include <utility>

#include "engine/core/Ease.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "engine/ui/UiTweens.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"

namespace quorvane {

void InternetChecker::ResetForTests() {
    instance = nullptr;
    sAvailable.Clear();
    sChecked.Clear();
}

double InternetChecker::Now() const {
    return GetRuntime().GetTime().UnscaledTotalTime();
}

bool InternetChecker::ProbesNetwork() const {
    const auto& url = settings_.probeUrl;
    return settings_.web && (url.starts_with("http://") || url.starts_with("https://"));
}

void InternetChecker::Awake() {
    if (!instance) {
        instance = this;
    }
    if (checkConnectionPanel) {
        defpos = checkConnectionPanel->AnchoredPosition();
        float height = checkConnectionPanel->SizeDelta().y;
        // The size delta can be zero or negative on a rect that stretches with its anchors, so the
        // laid-out size stands in for it.
        if (height <= 0.f) {
            height = checkConnectionPanel->Size().y;
        }
        // Two panel heights above the resting place: with defpos.y at -40 and a height of 100, the
        // panel hides at y = 160.
        hidePos = {defpos.x, defpos.y + 2.f * height};
        checkConnectionPanel->SetAnchoredPosition(hidePos);
        checkConnectionPanel->GetNode().SetActive(false);
    }
    // Dated 30 s back, beyond the 20 s pacing, so the first automatic panel is let through even
    // when the clock reads 0.
    mLastPanelShowTime = Now() - kPanelMinIntervalSecs - 10.0;
}

void InternetChecker::Start() {
    if (!ProbesNetwork()) {
        engine::Log::Info("[InternetChecker] no network probe address: counted as online");
    }
    // A check asked before Start has already begun a probe; beginning another here would cancel
    // it.
    if (phase_ == Phase::Idle) {
        BeginProbe();
    }
}

void InternetChecker::BeginProbe() {
    request_ = {};  // a probe still running is cancelled
    phase_ = Phase::Probing;
    probeStartedAt_ = Now();
    if (!ProbesNetwork()) {
        return;  // answered by the next Update
    }
    // The floor keeps a zero or negative setting from becoming a zero timeout: 10.0 gives 10000
    // ms, and 0 gives 1 ms.
    const auto timeout = std::chrono::milliseconds(
        static_cast<long long>(std::max(settings_.probeTimeoutSecs, 0.001) * 1000.0));
    // The web client's own limits back up the frame-time limit below.
    request_ = settings_.web->Send({.url = settings_.probeUrl,
                                    .method = engine::WebMethod::Head,
                                    .connectTimeout = timeout,
                                    .lowSpeedTime = std::chrono::seconds(0),
                                    .timeout = timeout,
                                    .maxBodyBytes = 0});
}

void InternetChecker::Update() {
    if (phase_ == Phase::Probing) {
        if (!ProbesNetwork()) {
            Answer(true);
        } else if (request_.IsDone()) {
            const long status = request_.Status();
            // The status matters when the request reports an error: 404 still answers true, while
            // 503, or status 0 for no reply at all, answers false.
            Answer(!request_.HasError() || (status > 0 && status < 500));
        } else if (Now() - probeStartedAt_ >= settings_.probeTimeoutSecs) {
            engine::Log::Info("[InternetChecker] no answer within {} s",
                              settings_.probeTimeoutSecs);
            request_ = {};
            Answer(false);
        }
        return;
    }
    if (phase_ == Phase::Waiting && Now() >= waitUntil_) {
        if (internetAvailable) {
            sAvailable.Raise();
        } else {
            showAndHidePanel(localization::LocalizationManager::GetLoca(kNoInternetTextKey), false);
        }
        // A listener may have started an immediate check already.
        if (phase_ == Phase::Waiting) {
            BeginProbe();
        }
    }
}

// The verdict, phase and next probe time are all set before anyone is called, so a listener can
// read the new state or ask for an immediate check, and the probe it starts is not overwritten
// here.
void InternetChecker::Answer(bool answer) {
    request_ = {};
    const bool changed = answer != internetAvailable;
    internetAvailable = answer;
    mFirstCheck = false;
    phase_ = Phase::Waiting;
    waitUntil_ = Now() + kProbeIntervalSecs;
    // Buttons first, so whoever hears the answer sees them already in step with it.
    if (changed) {
        UpdateButtons(answer);
    }
    sChecked.Raise(answer);
    // A callback may ask again; its request joins the next probe, not this answer.
    auto callbacks = std::exchange(mCheckInternetImmediateCallbacks, {});
    for (auto& callback : callbacks) {
        if (callback) {
            callback(answer);
        }
    }
}

// Callbacks already queued stay in the list when a running probe is replaced; the new probe
// answers them too, with its time limit counted from now.
void InternetChecker::CheckInternetConnectionImmediate(std::function<void(bool)> callback) {
    mCheckInternetImmediateCallbacks.push_back(std::move(callback));
    // Several asking in one frame share the probe that frame started.
    if (phase_ == Phase::Probing && probeStartedAt_ == Now()) {
        return;
    }
    BeginProbe();
}

void InternetChecker::UpdateButtons(bool available) {
    // A button may unregister (or others register) from inside; walk copies.
    const auto plain = btns;
    for (const auto& btn : plain) {
        if (btn) {
            btn->SetInteractable(available);
        }
    }
    const auto boosters = boosterbtns;
    for (auto* btn : boosters) {
        // These are raw pointers that cannot tell when their object is gone, so the live list is
        // consulted before each call: a button unregistered by an earlier call is skipped, not
        // touched.
        if (std::ranges::find(boosterbtns, btn) != boosterbtns.end()) {
            btn->EnableBtn(available);
        }
    }
}

void InternetChecker::RegisterButton(engine::Button& btn) {
    std::erase_if(btns, [](const engine::Ref<engine::Button>& b) { return !b; });
    if (std::ranges::none_of(btns, [&](const auto& b) { return b.Get() == &btn; })) {
        btns.emplace_back(btn);
    }
    // Applied to a repeated registration as well, so the button matches the last verdict without
    // waiting for it to change.
    btn.SetInteractable(internetAvailable);
}

void InternetChecker::UnregisterButton(engine::Button& btn) {
    std::erase_if(btns,
                  [&](const engine::Ref<engine::Button>& b) { return !b || b.Get() == &btn; });
    // Given back enabled whatever the verdict, since later changes will no longer reach it.
    btn.SetInteractable(true);
}

void InternetChecker::RegisterBoosterButton(IInternetBoosterButton& btn) {
    if (std::ranges::find(boosterbtns, &btn) != boosterbtns.end()) {
        return;
    }
    boosterbtns.push_back(&btn);
    // A booster button hears from the checker here only while offline; online it keeps whatever
    // state it had.
    if (!internetAvailable) {
        btn.EnableBtn(false);
    }
}

void InternetChecker::UnregisterBoosterButton(IInternetBoosterButton& btn) {
    auto it = std::ranges::find(boosterbtns, &btn);
    if (it == boosterbtns.end()) {
        return;
    }
    boosterbtns.erase(it);
    // Undoes the disabling that registration or an offline answer applied; online there is nothing
    // to undo.
    if (!internetAvailable) {
        btn.EnableBtn(true);
    }
}

void InternetChecker::ShowWarningPanel(const std::string& warningText) {
    // Skips the pacing but still restarts it, and has no effect while a panel is already up.
    showAndHidePanel(warningText, true);
}

void InternetChecker::HideWarningPanel() {
    // Stopped first, or the running slide would go on moving the panel after it is put away.
    KillSeq();
    if (checkConnectionPanel) {
        checkConnectionPanel->SetAnchoredPosition(hidePos);
        checkConnectionPanel->GetNode().SetActive(false);
    }
}

bool InternetChecker::PanelShowing() const {
    return checkConnectionPanel && checkConnectionPanel->GetNode().ActiveSelf();
}

void InternetChecker::KillSeq() {
    if (auto running = std::exchange(seq, nullptr)) {
        running->Kill(false);
    }
}

void InternetChecker::showAndHidePanel(const std::string& warningtext, bool ignoreLastTime) {
    // A showing panel keeps its text and its timing; the new message is dropped.
    if (PanelShowing()) {
        return;
    }
    if (checkConnectionPanelText) {
        checkConnectionPanelText->SetText(warningtext);
    }
    KillSeq();
    // With a panel shown at 100 s, an automatic one at 115 s is refused and one at 120 s passes.
    if (!ignoreLastTime && Now() - mLastPanelShowTime < kPanelMinIntervalSecs) {
        return;
    }
    mLastPanelShowTime = Now();
    ++panelShows_;
    if (!checkConnectionPanel) {
        return;
    }
    auto& panel = *checkConnectionPanel;
    panel.SetAnchoredPosition(hidePos);
    panel.GetNode().SetActive(true);
    seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    auto slideIn = engine::UiTweens::AnchoredPosition(panel, defpos, kPanelSlideSecs);
    slideIn->SetEase(engine::Ease::Linear);
    auto slideOut = engine::UiTweens::AnchoredPosition(panel, hidePos, kPanelSlideSecs);
    slideOut->SetEase(engine::Ease::Linear);
    // One showing lasts 0.5 + 4 + 0.5 = 5 s; the pacing counts from its start, not its end.
    seq->Append(slideIn)
        .AppendCallback([] { ui::UIManager::ScreenShown("no_internet"); })
        .AppendInterval(kPanelStaySecs)
        .Append(slideOut)
        .AppendCallback([this] {
            // Cleared from inside the sequence's last step, so a later KillSeq does not touch a
            // finished sequence.
            seq = nullptr;
            if (checkConnectionPanel) {
                checkConnectionPanel->GetNode().SetActive(false);
            }
        });
}

void InternetChecker::OnDestroy() {
    // The sequence's last callback captures this object, so it must not outlive it.
    KillSeq();
    request_ = {};
    phase_ = Phase::Idle;
    // Nobody will answer them now: the internet was not confirmed.
    auto callbacks = std::exchange(mCheckInternetImmediateCallbacks, {});
    for (auto& callback : callbacks) {
        if (callback) {
            callback(false);
        }
    }
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace quorvane
