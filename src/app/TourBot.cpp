/*
 * Walks the game through a list of stops and takes a picture at each, after a first one of the
 * level. Update is a small state machine: WaitLevel, then Show, Shoot and Hide for each stop, with
 * at_ holding back the next step until its unscaled time has come. When the list is used up, or
 * the level does not appear in time, it asks the runtime to quit.
 */
#include "src/app/TourBot.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/ui/BaseScreen.h"
#include "src/ui/UIManager.h"

namespace quorvane {

void TourBot::Start() {
    ui::UIManager::OnScreenFirstShownEvent().Add(this, [this](const std::string& name) {
        if (name == "level") {
            levelShown_ = true;
        }
    });
}

void TourBot::OnDestroy() {
    ui::UIManager::OnScreenFirstShownEvent().Remove(this);
}

void TourBot::Shoot(const std::string& name) {
    shots_.push_back(name);
    shoot_(name);
}

void TourBot::ClosePopups() {
    std::vector<ui::BaseScreen*> screens;
    GetRuntime().Root().GetBehavioursInChildren(screens);
    // Top first, as a player would close them.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if ((*it)->IsOpen()) {
            (*it)->DoHide(nullptr);
        }
    }
}

void TourBot::Update() {
    const double now = GetRuntime().GetTime().UnscaledTotalTime();
    if (step_ == Step::Done || now < at_) {
        return;
    }
    switch (step_) {
        case Step::WaitLevel:
            if (!levelShown_) {
                // The limit is compared with the runtime's total unscaled time, not with the time
                // since this component started.
                if (now > kLevelWaitSeconds) {
                    engine::Log::Error("[TourBot] level 1 never came up; tour stopped");
                    step_ = Step::Done;
                    GetRuntime().Quit();
                }
                return;
            }
            Shoot("level");
            step_ = Step::Show;
            at_ = now + kGapSeconds;
            return;
        case Step::Show:
            // Tested before a stop is read, so an empty list ends the tour right after the level
            // picture. The timeout path above leaves finished_ unset.
            if (next_ == stops_.size()) {
                finished_ = true;
                step_ = Step::Done;
                GetRuntime().Quit();
                return;
            }
            engine::Log::Info("[TourBot] {}", stops_[next_].name);
            stops_[next_].show();
            step_ = Step::Shoot;
            // A stop's own settle time counts only when above zero; otherwise kSettleSeconds
            // applies.
            at_ = now + (stops_[next_].settleSeconds > 0.0 ? stops_[next_].settleSeconds
                                                           : kSettleSeconds);
            return;
        case Step::Shoot:
            Shoot(stops_[next_].name);
            step_ = Step::Hide;
            at_ = now;  // the next frame, once the picture is taken
            return;
        case Step::Hide:
            // A stop may leave hide empty, but show is called without a test and must be set.
            if (stops_[next_].hide) {
                stops_[next_].hide();
            }
            ClosePopups();
            ++next_;
            step_ = Step::Show;
            at_ = now + kGapSeconds;
            return;
        case Step::Done:
            return;
    }
}

}  // namespace quorvane
