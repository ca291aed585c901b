#pragma once
// Runs the two interactive lessons through the play controller's tutorial
// interface:
//   first-level lesson  spotlights and tapping hands on the first tutorial
//                       difference (only it can be found), then a zoom gesture
//                       and tapping hands on the second; stored as done at its end
//   hint lesson         a spotlight, an arrow and a text on the hint button, one
//                       free hint; stored as started before it begins
// Both hold the countdown (Pause) while they run. A hint lesson asked for while
// the first-level lesson runs starts when that one ends. A lesson whose level
// has ended (its last difference found) gives neither input nor the hint
// button back. EndTutor stops everything and leaves nothing behind.
//
// The pieces the lessons draw are made by the factories below (the screen sets
// them with its art; unset ones make plain pieces without pictures).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/game/ILevelController_Tutorial.h"
#include "src/game/tutorial/ITutorHintButton.h"
#include "src/game/tutorial/ITutorialGameUI.h"
#include "src/game/tutorial/ShiftAddons.h"
#include "src/game/tutorial/TutorArrow.h"
#include "src/game/tutorial/TutorFocusControl.h"
#include "src/game/tutorial/TutorFocusControlSprite2D.h"
#include "src/game/tutorial/TutorHandClick.h"
#include "src/game/tutorial/TutorHandSwipe.h"
#include "src/game/tutorial/TutorInfoText.h"

namespace quorvane {

class TutorialGameUI final : public engine::Behaviour, public ITutorialGameUI {
public:
    static constexpr const char* kLevel1ShowedKey = "savedata_tutor_level1_showed";
    static constexpr const char* kHintShowedKey = "savedata_tutor_hint_showed";
    static constexpr const char* kHintActivatedKey = "savedata_tutor_hint_activated";

    // Set by whoever builds the screen; null ones are left out.
    engine::CanvasGroup* top0 = nullptr;
    engine::CanvasGroup* top1 = nullptr;
    engine::Image* FaderImg = nullptr;
    TutorFocusControl* focusControl = nullptr;
    TutorArrow* arrow = nullptr;
    TutorInfoText* infoText = nullptr;
    ITutorHintButton* boosterBtnHint = nullptr;
    engine::Node* continueBtn = nullptr;
    engine::Node* gameContainer = nullptr;  // world node the hands go under
    ShiftAddons shiftAddons;
    std::function<TutorHandClick&(engine::Node& parent)> handprefab;
    std::function<TutorHandSwipe&(engine::Node& parent)> handswipeprefab;
    // A picture spotlight for a picture of the given size, in the top or the bottom view.
    std::function<TutorFocusControlSprite2D&(engine::Node& parent, engine::Vec2 pictureSize,
                                             bool top)>
        focusPrefab;
    // Frees textures nobody holds any more.
    std::function<void()> unloadUnusedAssets;
    // Told "tutorial_level1" and "tutorial_hint" once each lesson stands waiting for the player.
    std::function<void(const std::string&)> onLessonShown;

    void SetupDI(ILevelController_Tutorial* levelController) { mLevelController = levelController; }

    // ITutorialGameUI
    void EndTutor() override;
    void StartLevel1Tutor() override;
    void StartTutorHint(const std::string& hintItemName) override;

    bool Level1Running() const { return level1Running_; }
    bool HintRunning() const { return hintRunning_; }
    // The hint lesson waits for the hint button to be pressed.
    bool WaitsForHintPress() const { return waitsForHintPress_; }
    // Live pieces of the first-level lesson (spotlights, tapping and gesture hands).
    int LivePictureSpotlights() const;
    int LiveTapHands() const;
    int LiveGestureHands() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task Level1Lesson();
    engine::Task HintLesson(std::string hintItemName);
    engine::Task TellShownAfter(float seconds, std::string name);
    void BeginHintLesson(const std::string& hintItemName);
    void Level1Ended();
    void FadeTopGroups(float alpha);
    TutorFocusControlSprite2D& MakeFocus(engine::Node& viewRoot, engine::Vec2 size, bool top);
    TutorHandClick& MakeTapHand();
    TutorHandSwipe& MakeGestureHand();
    void DestroyPictureSpotlights();
    void DestroyTapHands();
    void DestroyGestureHands();
    void Unload();
    void StopListening();
    void LiftHintButton();
    void PutBackHintButton();
    void HideHintLessonPieces();
    // The button set here, else the play controller's.
    ITutorHintButton* HintButton() const {
        return boosterBtnHint     ? boosterBtnHint
               : mLevelController ? mLevelController->GetBoosterHintBtn()
                                  : nullptr;
    }
    void SetCanInput(bool on) {
        if (mLevelController) {
            mLevelController->TutorialSetCanInput(on);
        }
    }

    ILevelController_Tutorial* mLevelController = nullptr;
    engine::Ref<TutorFocusControlSprite2D> topFrameFocus, bottomFrameFocus;
    std::vector<engine::Ref<TutorHandClick>> tapHands_;
    std::vector<engine::Ref<TutorHandSwipe>> gestureHands_;
    std::vector<std::shared_ptr<engine::Tween>> groupFades_;
    bool level1Running_ = false;
    bool hintRunning_ = false;
    bool waitsForHintPress_ = false;
    std::optional<std::string> pendingHint_;
    // What the running lesson waits for, set by its subscriptions.
    bool signal_ = false;
    bool found_ = false;
    int opened_ = 0;

    // Where the hint button came from while the hint lesson has it.
    struct HintButtonHome {
        engine::NodeRef parent;
        std::size_t sibling = 0;
        engine::Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
    };
    std::optional<HintButtonHome> hintHome_;
};

}  // namespace quorvane
