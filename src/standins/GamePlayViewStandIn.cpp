/*
 * Stands in for the view around the picture by logging some calls, ignoring others and finishing
 * animations immediately. Sound and vibration are passed on to real outputs, so they can still be
 * noticed while playing. No view state is kept, so the calls need no particular order.
 */
#include "src/standins/GamePlayViewStandIn.h"

#include "engine/core/Log.h"
#include "src/audio/SoundsController.h"
#include "src/game/HOGameHiddenItem.h"

void GamePlayViewStandIn::SetLevelCaption(const std::string& text) {
    engine::Log::Info("[stand-in] play view caption \"{}\"", text);
}
void GamePlayViewStandIn::InitItemsPanel(int slots) {
    engine::Log::Info("[stand-in] play view item panel with {} slots", slots);
}
void GamePlayViewStandIn::ResetLevelUI() {}
void GamePlayViewStandIn::SetHintButtonEnabled(bool) {}
void GamePlayViewStandIn::HideHintButtonAnimated() {}
void GamePlayViewStandIn::SetTopControlsInteractable(bool) {}
void GamePlayViewStandIn::ShowSuccessMarkers(HOGameHiddenItem& tapped, HOGameHiddenItem*,
                                             HOGameHiddenItem*) {
    engine::Log::Info("[stand-in] play view success rings for {}", tapped.itemName);
}
void GamePlayViewStandIn::ShowMissMarkers(bool withPenalty, engine::ScreenPoint,
                                          engine::ScreenPoint) {
    engine::Log::Info("[stand-in] play view miss marker{}", withPenalty ? " with penalty" : "");
}
// There is no flight, so the arrival callback runs before this returns. Whatever the caller wants
// done ahead of the arrival has to be done before the call.
void GamePlayViewStandIn::FlyToPanel(HOGameHiddenItem&, float, std::function<void()> arrived) {
    if (arrived) {
        arrived();
    }
}
// Completes inside the call as well, with no animation time in between.
void GamePlayViewStandIn::ShowItemsFinishAnim(std::function<void()> done) {
    if (done) {
        done();
    }
}
void GamePlayViewStandIn::ShowHintMarkers(HOGameHiddenItem* bottomCircle, HOGameHiddenItem*) {
    // The bottom circle may be null; the log then shows "?" instead of an item name.
    engine::Log::Info("[stand-in] play view hint at {}",
                      bottomCircle ? bottomCircle->itemName : "?");
}
void GamePlayViewStandIn::HideHintMarkers() {}
void GamePlayViewStandIn::AnimatePenalty(int seconds) {
    engine::Log::Info("[stand-in] play view penalty -{}", seconds);
}
void GamePlayViewStandIn::PlaySound(PlaySoundTypes type) {
    quorvane::audio::SoundsController::PlaySound(type);
}
void GamePlayViewStandIn::Vibrate(int milliseconds) {
    // The hook is a public field that may be left unset, in which case vibration requests are
    // ignored.
    if (vibrate) {
        vibrate(milliseconds);
    }
}
