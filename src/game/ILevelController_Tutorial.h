#pragma once
// What the tutorial's lessons ask of the level play controller.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
}
class HOGameHiddenItem;
class IZoomInfo;

namespace quorvane {

class ITutorHintButton;

class ILevelController_Tutorial {
public:
    virtual ~ILevelController_Tutorial() = default;
    // Adding with a key already subscribed replaces that subscription.
    virtual void AddOnTutorSomeItemFindedEvent(const void* subscriber,
                                               std::function<void()> cb) = 0;
    virtual void RemoveOnTutorSomeItemFindedEvent(const void* subscriber) = 0;
    virtual void AddOnTutorStartZoomEvent(const void* subscriber, std::function<void()> cb) = 0;
    virtual void RemoveOnTutorStartZoomEvent(const void* subscriber) = 0;
    virtual void AddOnTutorGameScreenTapEvent(const void* subscriber, std::function<void()> cb) = 0;
    virtual void RemoveOnTutorGameScreenTapEvent(const void* subscriber) = 0;
    // The next hint points at this difference.
    virtual void TutorialSetTutorHintItemName(const std::string& itemname) = 0;
    virtual HOGameHiddenItem* GetItemFromTop(const std::string& itemname) const = 0;
    // Only this difference may be found; wrong taps are ignored until TutorUnlockAll.
    virtual void TutorLockAllExceptItem(const std::string& itemname) = 0;
    virtual void TutorUnlockAll() = 0;
    virtual engine::Node* GetTopViewTransform() const = 0;
    virtual engine::Node* GetBottomViewTransform() const = 0;
    virtual engine::Vec2 GetSceneSize() const = 0;
    // The game screen's hint button, or null when the screen has none.
    virtual ITutorHintButton* GetBoosterHintBtn() const = 0;
    virtual void TutorialSetHardZoomPosOnItem(const HOGameHiddenItem& item) = 0;
    virtual void TutorialResetHardZoomPos() = 0;
    virtual void TutorialZoomOut(std::function<void()> complete) = 0;
    virtual IZoomInfo* GetZoomInfoController() const = 0;
    // The level's play is over (its last difference found, or finishing): a lesson
    // still running must give neither input nor the hint button back.
    virtual bool TutorialLevelEnded() const = 0;
    // The picture input gate (taps, pans, zooms) and the zoom lock of the live scene.
    virtual void TutorialSetCanInput(bool on) = 0;
    virtual void TutorialLockZoom(bool locked) = 0;
    // The circle places of a difference: [0] top view, [1] bottom view (either may be null).
    virtual std::array<HOGameHiddenItem*, 2> TutorialCirclePlaces(
        const HOGameHiddenItem& item) const = 0;
};

}  // namespace quorvane
