#pragma once
// Mutes the scene's music source while the music setting is off, and whatever
// the setting while an ad shows. The ads subsystem either hands over its
// started/finished events (SetupDI) or calls OnAdStart/OnAdFinish itself.
// Every subscription is removed on destruction, so an event raised during
// shutdown never reaches a destroyed controller.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <memory>

namespace quorvane::audio {

class MusicController final : public engine::Behaviour {
public:
    ~MusicController() override;

    static MusicController* Instance() { return instance; }

    // Before the controller's node first becomes active (at wiring time). The
    // events, when given, must outlive the controller (the ad manager's are
    // process-wide).
    void SetupDI(engine::AudioSource* musicSource, engine::Event<>* adStartedEvent = nullptr,
                 engine::Event<>* adFinishedEvent = nullptr);

    void OnAdStart();
    void OnAdFinish();
    bool AdShowing() const { return adShowing_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void ApplySettings();

    static inline MusicController* instance = nullptr;
    // Read as null once the source's node is gone.
    std::weak_ptr<engine::AudioSource> musicSource;
    engine::Event<>* adStarted_ = nullptr;
    engine::Event<>* adFinished_ = nullptr;
    bool awake_ = false;
    bool adShowing_ = false;
};

}  // namespace quorvane::audio
