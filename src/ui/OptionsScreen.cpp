/*
 * Drives the settings and pause views of one screen. Show loads the stored values into the
 * switches while their handlers are detached, then attaches the handlers, which write each change
 * straight to the stored settings. It also remembers the timer setting, so that NeedRestartLevel
 * can compare it with the current one. OK closes the screen, and the caller's callback runs after
 * the closing has finished.
 */
#include "src/ui/OptionsScreen.h"

#include "src/analytics/IGameEventsAnalytics.h"
#include "src/data/AccessibilitySettings.h"
#include "src/data/GlobalGameData.h"
#include "src/data/StoreLinks.h"
#include "src/ui/EnglishTexts.h"
#include "src/ui/UIManager.h"

namespace quorvane::ui {
namespace {

using analytics::PopupShowStatus;
using analytics::PopupShowTypes;
using analytics::SettingsStatus;
using analytics::SettingsTypes;

void SendSettings(SettingsTypes type, bool on) {
    // Without an analytics receiver the change is simply not reported; storing the setting does
    // not depend on it.
    if (auto* events = UIManager::Events()) {
        events->SendEvent__settings(type, on ? SettingsStatus::on : SettingsStatus::off);
    }
}

void SendPopupShow(PopupShowStatus status) {
    if (auto* events = UIManager::Events()) {
        events->SendEvent__popup_show(PopupShowTypes::settings, status);
    }
}

}  // namespace

void OptionsScreen::Wire() {
    if (okBtn) {
        okBtn->OnClick.Add(this, [this] { OnOkClick(); });
    }
    if (removeAdBtn) {
        removeAdBtn->OnClick.Add(this, [this] {
            // The configuration is read at the press rather than in Wire, so a value loaded after
            // wiring still counts.
            if (GlobalGameData::cfg().RemoveAdsPopup_Active == 1 && onRemoveAds) {
                onRemoveAds();
            }
        });
    }
    if (policyPrivacyBtn) {
        policyPrivacyBtn->OnClick.Add(this, [this] { StoreLinks::Open(privacyPolicyUrl); });
    }
}

// Handlers are registered under this screen as owner, so removing by owner works for switches that
// have none yet, as on the first Show. A switch added to the screen must be listed here as well as
// in AttachToggles, or its handlers pile up with each Show.
void OptionsScreen::DetachToggles() {
    for (ToggleBtn* t : {soundsToggle, musicToggle, vibroToggle, timerToggle, reducedMotionToggle,
                         largeTextToggle, avoidColourToggle}) {
        if (t) {
            t->OnValueChangedEvent.Remove(this);
        }
    }
}

// Expects DetachToggles to have run before. The lambdas capture nothing and write to global
// settings. The comfort switches store their value without sending an analytics event, unlike the
// first four.
void OptionsScreen::AttachToggles() {
    if (soundsToggle) {
        soundsToggle->OnValueChangedEvent.Add(this, [](bool on) {
            SendSettings(SettingsTypes::sounds, on);
            GlobalGameData::SetSoundsEnabled(on);
        });
    }
    if (musicToggle) {
        musicToggle->OnValueChangedEvent.Add(this, [](bool on) {
            SendSettings(SettingsTypes::music, on);
            GlobalGameData::SetMusicEnabled(on);
        });
    }
    if (vibroToggle) {
        vibroToggle->OnValueChangedEvent.Add(this, [](bool on) {
            SendSettings(SettingsTypes::vibro, on);
            GlobalGameData::SetVibroEnabled(on);
        });
    }
    if (timerToggle) {
        timerToggle->OnValueChangedEvent.Add(this, [](bool on) {
            GlobalGameData::SetTimerEnabled(on);
            SendSettings(SettingsTypes::timer, on);
        });
    }
    if (reducedMotionToggle) {
        reducedMotionToggle->OnValueChangedEvent.Add(
            this, [](bool on) { AccessibilitySettings::SetReducedMotion(on); });
    }
    if (largeTextToggle) {
        largeTextToggle->OnValueChangedEvent.Add(
            this, [](bool on) { AccessibilitySettings::SetLargeText(on); });
    }
    if (avoidColourToggle) {
        avoidColourToggle->OnValueChangedEvent.Add(
            this, [](bool on) { AccessibilitySettings::SetAvoidColourOnly(on); });
    }
}

// Can be called again for either view; whatever depends on the view or on stored settings is set
// anew here, before the screen is shown.
void OptionsScreen::Show(ViewType viewType, std::function<void()> complete) {
    setScreenType();
    mCompleteCallback = std::move(complete);
    mCurType = viewType;
    SendPopupShow(PopupShowStatus::show);
    if (debugPanel) {
        debugPanel->SetActive(false);
    }
    if (removeAdBtn) {
        removeAdBtn->GetNode().SetActive(true);
    }
    if (timerTogglePanel) {
        timerTogglePanel->SetActive(GlobalGameData::TimerToggleActive());
    }
    // With the handlers off, filling in stored values cannot be taken for changes by the player,
    // which would send settings events and write the values back.
    DetachToggles();
    if (soundsToggle) {
        soundsToggle->SetValue(GlobalGameData::SoundsEnabled());
    }
    if (musicToggle) {
        musicToggle->SetValue(GlobalGameData::MusicEnabled());
    }
    if (vibroToggle) {
        vibroToggle->SetValue(GlobalGameData::VibroEnabled());
    }
    if (timerToggle) {
        timerToggle->SetValue(GlobalGameData::TimerEnabled());
    }
    if (reducedMotionToggle) {
        reducedMotionToggle->SetValue(AccessibilitySettings::ReducedMotion());
    }
    if (largeTextToggle) {
        largeTextToggle->SetValue(AccessibilitySettings::LargeText());
    }
    if (avoidColourToggle) {
        avoidColourToggle->SetValue(AccessibilitySettings::AvoidColourOnly());
    }
    AttachToggles();
    // Taken afresh at each Show, as the starting point for NeedRestartLevel.
    mTimerEnabledOnShow = GlobalGameData::TimerEnabled();
    const bool pause = viewType == ViewType::Pause;
    if (pauseOnlyPanel) {
        pauseOnlyPanel->SetActive(pause);
    }
    if (settingsOnlyPanel) {
        settingsOnlyPanel->SetActive(!pause);
    }
    if (titleText) {
        titleText->SetText(EnglishTexts::Get(pause ? "key_optionssreen_titlepause"
                                                   : "key_optionssreen_titlesettings"));
    }
    if (btnText) {
        btnText->SetText(EnglishTexts::Get(pause ? "key_optionssreen_okbtnpause"
                                                 : "key_optionssreen_okbtnsettings"));
    }
    // Undoes the block that OnOkClick left from the previous closing.
    if (okBtn) {
        okBtn->SetInteractable(true);
    }
    showScreen([pause] { UIManager::ScreenShown(pause ? "pause" : "options"); }, false);
}

// Compares the start with the present, not the steps between: off to on gives true, on to off
// gives false, and off, on, off again gives false. The answer holds until the next Show takes a
// new starting value.
bool OptionsScreen::NeedRestartLevel() const {
    return !mTimerEnabledOnShow && GlobalGameData::TimerEnabled();
}

void OptionsScreen::OnOkClick() {
    if (okBtn) {
        okBtn->SetInteractable(false);  // no double close
    }
    SendPopupShow(PopupShowStatus::close);
    hideScreen([this] {
        // Emptied before the call, so the callback runs once and may call Show again without its
        // new callback being lost.
        if (auto cb = std::exchange(mCompleteCallback, nullptr)) {
            cb();
        }
    });
}

}  // namespace quorvane::ui
