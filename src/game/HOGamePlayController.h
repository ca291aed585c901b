#pragma once
// Runs one level from loading to its result: countdown, finds, wrong taps with
// their time penalty and the quick-tap lock, hints, pause, back, focus loss,
// the time-up offer and the win sequence. Reports exactly one FinishResults per
// StartGame through the finish callback (a time-up offer taken with a reward
// returns to play instead).

#include <functional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "src/achievements/IAchievesTriggers.h"
#include "src/ads/IAdsManager.h"
#include "src/ads/ITryWatchRewardAd.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/analytics/LevelFinishValues.h"
#include "src/game/CamZoomInfo.h"
#include "src/game/FinishResults.h"
#include "src/game/HOGameSceneManager.h"
#include "src/game/IGameCorrectWrongMoveDispatcher.h"
#include "src/game/IGamePlayView.h"
#include "src/game/IHintOfferPanel.h"
#include "src/game/ILevelController_Tutorial.h"
#include "src/game/ILevelPlayController.h"
#include "src/game/IPlayScreens.h"
#include "src/game/IZoomController.h"
#include "src/game/InputGate.h"
#include "src/game/tutorial/ITutorHintButton.h"
#include "src/game/tutorial/ITutorialManager.h"
#include "src/services/IDLCLoader.h"

class HOGamePlayController : public engine::Behaviour,
                             public ILevelPlayController,
                             public quorvane::ILevelController_Tutorial,
                             public quorvane::IGameCorrectWrongMoveDispatcher {
public:
    // The collaborators of play, handed over at creation; none may be null.
    struct Deps {
        quorvane::ITutorialManager* tutorManager = nullptr;
        quorvane::IDLCLoader* dlcLoader = nullptr;
        quorvane::IPlayScreens* screens = nullptr;
        quorvane::ads::IAdsManager* ads = nullptr;
        quorvane::ads::ITryWatchRewardAd* rewardAd = nullptr;
        quorvane::analytics::IGameEventsAnalytics* events = nullptr;
        quorvane::modules::achieves::IAchievesTriggers* achieves = nullptr;
        quorvane::IHintOfferPanel* hintOffer = nullptr;
    };

    // The game screen around the controller, set when it is built.
    struct Setup {
        engine::Camera* hogCameraBottom = nullptr;
        engine::Camera* hogCameraTop = nullptr;
        // Viewport rectangles (0..1 of the screen) of the two view frames.
        std::function<engine::Rect()> gameFrameBottom;
        std::function<engine::Rect()> gameFrameTop;
        IZoomController* zoomController = nullptr;
        IGamePlayView* view = nullptr;
        const engine::Screen* screen = nullptr;
        // The zoom labels of the two views; each may be null.
        CamZoomInfo* camZoomInfoTop = nullptr;
        CamZoomInfo* camZoomInfoBottom = nullptr;
        quorvane::ITutorHintButton* hintBtn = nullptr;
    };

    engine::Event<> OnTutorSomeItemFindedEvent;
    engine::Event<> OnTutorStartZoomEvent;
    engine::Event<> OnTutorGameScreenTapEvent;
    engine::Event<> OnGameCorrectMoveEvent;
    engine::Event<> OnGameWrongMoveEvent;

    void Configure(Setup setup);
    // The gate for picture input, handed to the scene and the zoom controller.
    bool CanInput() const { return mInputGate.IsOpen(); }
    // Frees textures nobody holds any more (the texture cache's), after a scene is gone.
    std::function<void()> unloadUnusedAssets;
    void SetupDI(const Deps& deps);

    // IGameCorrectWrongMoveDispatcher
    void AddOnGameCorrectMoveEvent(const void* subscriber, std::function<void()> cb) override {
        OnGameCorrectMoveEvent.Add(subscriber, std::move(cb));
    }
    void RemoveOnGameCorrectMoveEvent(const void* subscriber) override {
        OnGameCorrectMoveEvent.Remove(subscriber);
    }
    void AddOnGameWrongMoveEvent(const void* subscriber, std::function<void()> cb) override {
        OnGameWrongMoveEvent.Add(subscriber, std::move(cb));
    }
    void RemoveOnGameWrongMoveEvent(const void* subscriber) override {
        OnGameWrongMoveEvent.Remove(subscriber);
    }

    // ILevelPlayController
    void UnloadUnUsed(std::function<void()> completeCallback) override;
    void Init(bool needRestore, InitCallback completeCallback) override;
    void StartGame(std::function<void(FinishResults)> finishCallback) override;

    void InitForGameDC(std::shared_ptr<const SceneTemplate> sceneGO, int year, int month, int day,
                       std::string scene_name, int stageNum, int itemsCnt,
                       std::function<void()> initCallback);
    // An endless-mode scene, ready made like a challenge stage's and always
    // counting down; no row of the level table, so no tutorial and no level events.
    void InitForGameEndless(std::shared_ptr<const SceneTemplate> sceneGO, int number, int itemsCnt,
                            std::function<void()> initCallback);
    bool IsEndless() const { return mIsEndless; }

    // Buttons of the game screen.
    void onPauseClick(bool clicked);
    void onHintClick();
    void onBackClick();

    // ILevelController_Tutorial
    void AddOnTutorSomeItemFindedEvent(const void* key, std::function<void()> cb) override {
        OnTutorSomeItemFindedEvent.Add(key, std::move(cb));
    }
    void RemoveOnTutorSomeItemFindedEvent(const void* key) override {
        OnTutorSomeItemFindedEvent.Remove(key);
    }
    void AddOnTutorStartZoomEvent(const void* key, std::function<void()> cb) override {
        OnTutorStartZoomEvent.Add(key, std::move(cb));
    }
    void RemoveOnTutorStartZoomEvent(const void* key) override {
        OnTutorStartZoomEvent.Remove(key);
    }
    void AddOnTutorGameScreenTapEvent(const void* key, std::function<void()> cb) override {
        OnTutorGameScreenTapEvent.Add(key, std::move(cb));
    }
    void RemoveOnTutorGameScreenTapEvent(const void* key) override {
        OnTutorGameScreenTapEvent.Remove(key);
    }
    void TutorLockAllExceptItem(const std::string& itemname) override;
    void TutorUnlockAll() override;
    void TutorialSetTutorHintItemName(const std::string& itemname) override {
        mTutorHintItemName = itemname;
    }
    HOGameHiddenItem* GetItemFromTop(const std::string& itemname) const override;
    HOGameHiddenItem* GetItemFromBottom(const std::string& itemname) const;
    engine::Node* GetTopViewTransform() const override;
    engine::Node* GetBottomViewTransform() const override;
    engine::Vec2 GetSceneSize() const override;
    quorvane::ITutorHintButton* GetBoosterHintBtn() const override { return setup_.hintBtn; }
    void TutorialSetHardZoomPosOnItem(const HOGameHiddenItem& item) override;
    void TutorialResetHardZoomPos() override;
    void TutorialZoomOut(std::function<void()> complete) override;
    IZoomInfo* GetZoomInfoController() const override;
    bool TutorialLevelEnded() const override;
    void TutorialSetCanInput(bool on) override { SetCanInput(on); }
    void TutorialLockZoom(bool locked) override;
    std::array<HOGameHiddenItem*, 2> TutorialCirclePlaces(
        const HOGameHiddenItem& item) const override;
    const std::string& TutorLockItem() const { return mTutorLockItem; }

    HOGameSceneManager* HogManager() const { return hogManager.Get(); }
    int FoundItemsCount() const { return mFoundItemsCnt; }
    int MissClickCount() const { return mMissClickCnt; }
    int HintUsed() const { return mHintUsed; }
    int SecsInGame() const { return mSecsInGame; }
    bool LastItemFound() const { return mLastItemFound; }
    // The values a finish report would carry now.
    LevelFinishValues FinishValues(const std::string& result, const std::string& reason) const;
    // The same for a challenge stage.
    DailyChallengeLevelFinishValues StageFinishValues(const std::string& result,
                                                      const std::string& reason) const;
    // Completed and all days of a challenge month, for a stage's progress; unset: 0 %.
    std::function<void(int year, int month, int& completed, int& all)> completedDaysInMonth;

    // Round half to even, in single precision, as the reports compute percentages.
    static int RoundPercent(float value);

protected:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;

private:
    engine::Task InitProcess(InitCallback completeCallback);
    // The level row's scene, loaded and built; `outcome` says why not.
    engine::Task LoadLevel(engine::Result<void>& outcome);
    engine::Result<void> SetUpScene(const SceneTemplate& scene, int diff, int itemsCnt);
    engine::Task timerProcess();
    void OfferCheck();
    engine::Task HintProcess();
    engine::Task WinSequence();
    engine::Task UnloadProcess(std::function<void()> completeCallback);
    void ResetLevelState();
    void StartCountdown();
    void StopCountdown();
    void onItemFinded(const std::vector<HOGameHiddenItem*>& items);
    void onLastItemClicked();
    void onMistake(engine::ScreenPoint topPos, engine::ScreenPoint bottomPos);
    void finishGame(FinishResults res);
    // The missed differences (if any) on the way to reporting a level lost or left.
    void ReviewThenReport(quorvane::MissedReviewReason reason, FinishResults res);
    void Report(FinishResults res);
    void continueGame();
    void SendFinishEvent(const std::string& result, const std::string& reason) const;
    void SendFinishEventLate(const std::string& result, const std::string& reason) const;
    bool IsTutorialLevel() const;

    void SetCanInput(bool value) { mInputGate.Set(value); }
    // What a screen, an ad or an animation calling back later holds of this controller.
    engine::Ref<HOGamePlayController> Alive() { return engine::Ref<HOGamePlayController>(this); }

    Setup setup_;
    Deps deps_;
    InputGate mInputGate;
    quorvane::IDLCLoader* mDLCLoader = nullptr;
    engine::Ref<HOGameSceneManager> hogManager;
    engine::TaskHandle mTimeCoroutine;
    std::function<void(FinishResults)> mFinishCallback;
    bool mLastItemFound = false;
    std::string mTutorHintItemName;
    int mHintUsed = 0;
    int mFoundItemsCnt = 0;
    int mItemsCntOnStart = 0;
    int mMissClickCnt = 0;
    int mSuccessClickCnt = 0;
    int mAdsTimeUpSaved = 0;
    int mSecsInGame = 0;
    bool mNeedRestore = false;
    int mHintOfferShowCnt = 0, mTimeOfferShowCnt = 0, mRemoveTimeOfferShowCnt = 0;
    bool mIsDC = false;
    bool mIsEndless = false;
    std::string mDC_scene_name;
    int mDC_year = 0, mDC_month = 0, mDC_day = 0, mDC_stage_number = 0;
    engine::Ref<HOGameHiddenItem> mLastHintItem;
    int mHackPoint = 0;
    engine::DateTime mLastHackPointTime;
    std::string mTutorLockItem;
};
