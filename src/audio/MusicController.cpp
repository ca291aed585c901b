/*
 * Keeps one rule on the music source: it is muted while an ad shows or the music setting is off.
 * Settings changes and the end of an ad go through ApplySettings, while an ad's start mutes
 * outright. Handlers are registered under this object's address, so Unsubscribe can remove them
 * all.
 */
#include "src/audio/MusicController.h"

#include "src/data/GlobalGameData.h"

namespace quorvane::audio {

MusicController::~MusicController() {
    Unsubscribe();
}

void MusicController::SetupDI(engine::AudioSource* source, engine::Event<>* adStartedEvent,
                              engine::Event<>* adFinishedEvent) {
    // The old events must be left before their pointers are overwritten, or their handlers would
    // stay behind. Before Awake there is nothing to leave.
    if (awake_) {
        Unsubscribe();  // from the events given before
    }
    musicSource = source ? std::static_pointer_cast<engine::AudioSource>(source->shared_from_this())
                         : std::weak_ptr<engine::AudioSource>{};
    adStarted_ = adStartedEvent;
    adFinished_ = adFinishedEvent;
    if (awake_) {
        Subscribe();
        ApplySettings();
    }
}

void MusicController::Awake() {
    awake_ = true;
    Subscribe();
    ApplySettings();
}

void MusicController::Subscribe() {
    instance = this;
    GlobalGameData::OnSettingsChangedEvent().Add(this, [this] { ApplySettings(); });
    if (adStarted_) {
        adStarted_->Add(this, [this] { OnAdStart(); });
    }
    if (adFinished_) {
        adFinished_->Add(this, [this] { OnAdFinish(); });
    }
}

void MusicController::Unsubscribe() {
    GlobalGameData::OnSettingsChangedEvent().Remove(this);
    if (adStarted_) {
        adStarted_->Remove(this);
    }
    if (adFinished_) {
        adFinished_->Remove(this);
    }
    // Another controller may have subscribed later and taken the slot, so only our own pointer is
    // cleared.
    if (instance == this) {
        instance = nullptr;
    }
}

void MusicController::OnAdStart() {
    adShowing_ = true;
    if (auto source = musicSource.lock()) {
        source->SetMute(true);
    }
}

void MusicController::OnAdFinish() {
    adShowing_ = false;
    ApplySettings();
}

void MusicController::ApplySettings() {
    if (auto source = musicSource.lock()) {
        source->SetMute(adShowing_ || !GlobalGameData::MusicEnabled());
    }
}

void MusicController::OnDestroy() {
    Unsubscribe();
    // The destructor calls Unsubscribe again; null pointers keep it off the ad events.
    adStarted_ = nullptr;
    adFinished_ = nullptr;
    musicSource.reset();
}

}  // namespace quorvane::audio
