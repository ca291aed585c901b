/*
 * Wires the game's components together once, when the root wakes: it searches the tree for
 * collaborators by type and passes pointers to them on through SetupDI or a setter. The shared
 * ones are found first, then handed to the parts that use them, with the main controller last.
 * Required parts go through Find, which stops on a missing one, while optional parts are looked up
 * directly and skipped when absent. Ownership does not move: the receivers get plain pointers.
 */
#include "src/app/RootDI.h"

#include "engine/core/Node.h"
#include "engine/core/Require.h"
#include "src/achievements/AchievesManager.h"
#include "src/achievements/IAchievesTriggers.h"
#include "src/ads/IAdsManager.h"
#include "src/ads/ITryWatchRewardAd.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/app/FPSCounterLight.h"
#include "src/app/IDailyHintManager.h"
#include "src/app/IGDPRManager.h"
#include "src/app/IServicesInitOrderManager.h"
#include "src/app/MainController.h"
#include "src/challenges/DailyChallengesGameController.h"
#include "src/challenges/DailyChallengesScreens.h"
#include "src/data/GlobalGameData.h"
#include "src/game/HOGamePlayController.h"
#include "src/game/IHintOfferPanel.h"
#include "src/game/ILevelPlayController.h"
#include "src/game/IPlayScreens.h"
#include "src/game/PlayerStupidPanel.h"
#include "src/game/tutorial/ITutorialManager.h"
#include "src/services/IDLCLoader.h"
#include "src/services/IInternetChecker.h"
#include "src/ui/IRateGameScreen.h"

namespace quorvane {
namespace {

// The one component of type T among the root's descendants (inactive included).
template <typename T>
T& Find(const engine::Node& root, const char* what) {
    T* found = root.GetBehaviourInChildren<T>(true);
    // Require stops the program on null and names the missing part, so the dereference below is
    // reached only with a real component.
    engine::Require(found, "RootDI", what);
    return *found;
}

// The challenge screens in the tree (tests), else the screen manager's.
modules::dc::IDailyChallengesScreens* ChallengeScreens(const engine::Node& root) {
    if (auto* found = root.GetBehaviourInChildren<modules::dc::IDailyChallengesScreens>(true)) {
        return found;
    }
    // Built on the first call that finds no challenge screens in the tree and kept until the
    // process ends, so the returned pointer stays valid for the controller that receives it.
    static modules::dc::DailyChallengesScreens screenManager;  // no state: class-wide calls
    return &screenManager;
}

}  // namespace

void RootDI::Awake() {
    auto& root = GetNode();
    auto& main = Find<MainController>(root, "MainController");
    auto& dlcLoader = Find<IDLCLoader>(root, "scene bundle loader (IDLCLoader)");
    auto& play = Find<ILevelPlayController>(root, "level play controller");
    auto& ads = Find<ads::IAdsManager>(root, "ads manager (IAdsManager)");
    auto& events = Find<analytics::IGameEventsAnalytics>(root, "game events");
    auto& achieves = Find<modules::achieves::IAchievesTriggers>(root, "achievement triggers");

    GlobalGameData::SetupDI(&events);
    // The panel itself is required, as Find stops without one. Only the ads hand-over depends on
    // the concrete type, so another kind of IHintOfferPanel is passed over.
    if (auto* panel = dynamic_cast<modules::playerstupidpanel::PlayerStupidPanel*>(
            &Find<IHintOfferPanel>(root, "hint offer panel"))) {
        panel->SetAds(&ads);
    }
    if (auto* tracker = root.GetBehaviourInChildren<modules::achieves::AchievesManager>(true)) {
        tracker->SetupDI(&events);
    }
    // A play controller of another type is passed over, and then the tutorial manager, the play
    // screens and the rewarded-ad helper are not demanded of the tree.
    if (auto* controller = dynamic_cast<HOGamePlayController*>(&play)) {
        controller->SetupDI({
            .tutorManager = &Find<ITutorialManager>(root, "tutorial manager"),
            .dlcLoader = &dlcLoader,
            .screens = &Find<IPlayScreens>(root, "play screens (IPlayScreens)"),
            .ads = &ads,
            .rewardAd = &Find<ads::ITryWatchRewardAd>(root, "rewarded-ad helper"),
            .events = &events,
            .achieves = &achieves,
            .hintOffer = &Find<IHintOfferPanel>(root, "hint offer panel"),
        });
    }
    // The challenges are optional, but once their controller is in the tree they need the concrete
    // HOGamePlayController. Another ILevelPlayController makes the cast give null, and Require
    // stops the program.
    if (auto* challenges =
            root.GetBehaviourInChildren<modules::dc::DailyChallengesGameController>(true)) {
        auto* controller = dynamic_cast<HOGamePlayController*>(&play);
        engine::Require(controller, "RootDI", "the level play controller for the challenges");
        challenges->SetupDI({
            .play = controller,
            .ads = &ads,
            .events = &events,
            .achieves = &achieves,
            .internet = &Find<IInternetChecker>(root, "internet checker (IInternetChecker)"),
            .screens = ChallengeScreens(root),
        });
    }
    // The Find calls in the braces run before SetupDI is entered, so a missing collaborator stops
    // the program there and the main controller never receives a null one.
    main.SetupDI({
        .dlcLoader = &dlcLoader,
        .servicesInitOrderManager =
            &Find<IServicesInitOrderManager>(root, "service start-up order"),
        .gamePlayController = &play,
        .ads = &ads,
        .events = &events,
        .achieves = &achieves,
        .gdpr = &Find<IGDPRManager>(root, "consent manager (IGDPRManager)"),
        .dailyHint = &Find<IDailyHintManager>(root, "daily hint manager"),
        .rateGameScreen = &Find<ui::IRateGameScreen>(root, "rate popup (IRateGameScreen)"),
        .fps = &Find<FPSCounterLight>(root, "FPSCounterLight"),
    });
}

}  // namespace quorvane
