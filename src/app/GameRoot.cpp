/*
 * Assembles the game's object tree under one root node and hands it back running. The root is
 * switched off first, then filled in three passes: the fixed nodes, whatever the caller's hooks in
 * the deps add, and last a default for each interface the tree still lacks. Only then is the root
 * switched on, so behaviours wake with their collaborators already in place. The order of the
 * passes matters, because the defaults are chosen by searching the tree as it stands at that
 * moment.
 */
#include "src/app/GameRoot.h"

#include "src/achievements/AchievesManager.h"
#include "src/ads/AdsManager.h"
#include "src/ads/TryWatchRewardAd.h"
#include "src/analytics/gameevents/GameEventsAnalytics.h"
#include "src/app/DailyHintManager.h"
#include "src/app/FPSCounterLight.h"
#include "src/app/GDPRManager.h"
#include "src/app/InternetChecker.h"
#include "src/app/MainController.h"
#include "src/app/RootDI.h"
#include "src/app/ServicesInitOrderManager.h"
#include "src/game/PlayerStupidPanel.h"
#include "src/game/tutorial/TutorialManager.h"
#include "src/standins/PopupsStandIn.h"
#include "src/standins/ServicesStandIn.h"
#include "src/ui/PlayScreens.h"
#include "src/ui/UIManager.h"

namespace quorvane {
namespace {

// Adds B on its own node unless the tree already holds an `Interface`.
template <typename Interface, typename B>
void AddUnlessPresent(engine::Node& root, const char* name) {
    // The search is by interface, not by node name, so a supplied implementation counts wherever
    // it sits under the root. B is built without arguments; a class that needs some has to be
    // added by hand, as the ads behaviours are.
    if (!root.GetBehaviourInChildren<Interface>(true)) {
        root.AddChild(name).AddBehaviour<B>();
    }
}

}  // namespace

engine::Node& GameRoot::Build(engine::Runtime& runtime, const GameRootDeps& deps) {
    auto& root = runtime.CreateNode("RootDI");
    root.SetActive(false);  // wake everything together, wiring first
    root.AddBehaviour<RootDI>();
    root.AddChild("MainController").AddBehaviour<MainController>();
    root.AddChild("FPSCounter").AddBehaviour<FPSCounterLight>(deps.framesShown);
    auto& loader = root.AddChild("DLCLoader");
    if (deps.addSceneLoader) {
        deps.addSceneLoader(loader);
    } else {
        loader.AddBehaviour<DLCLoaderStandIn>();
    }
    auto& play = root.AddChild("GamePlay");
    if (deps.playSetup) {
        auto& controller = play.AddBehaviour<HOGamePlayController>();
        // Configured while the root is still inactive, so the setup is in place before the
        // controller wakes.
        controller.Configure(*deps.playSetup);
        controller.unloadUnusedAssets = deps.unloadUnusedAssets;
    } else {
        play.AddBehaviour<LevelPlayControllerStandIn>();
    }
    // Must run before the defaults below. If the hook adds an IDailyHintManager, for example, the
    // later check finds it and adds no second one; run afterwards, the tree would hold both.
    if (deps.addCollaborators) {
        deps.addCollaborators(root);
    }
    // What nobody supplied: the real classes, the screens as the screen manager holds them.
    AddUnlessPresent<IPlayScreens, ui::PlayScreens>(root, "PlayScreens");
    // No outside services to start; consent decided once the ads have not told in time.
    AddUnlessPresent<IServicesInitOrderManager,
                     services::initordermanager::ServicesInitOrderManager>(root,
                                                                           "ServicesInitOrder");
    AddUnlessPresent<IGDPRManager, GDPRManager>(root, "GDPRManager");
    AddUnlessPresent<IDailyHintManager, DailyHintManager>(root, "DailyHintManager");
    // Nothing to probe with: online.
    AddUnlessPresent<IInternetChecker, InternetChecker>(root, "InternetChecker");
    // Ads nobody supplied: a manager without a provider (nothing ever ready).
    auto* adsManager = root.GetBehaviourInChildren<ads::IAdsManager>(true);
    // Settled before the reward-ad behaviour, which takes the manager by reference. From here on
    // the pointer is non-null, whether supplied or created.
    if (!adsManager) {
        adsManager = &root.AddChild("AdsManager")
                          .AddBehaviour<ads::AdsManager>(ads::AdsManagerDeps{.initOnStart = false});
    }
    // Checked separately from the manager: a caller who supplies only an IAdsManager still gets
    // this default, wired to that manager.
    if (!root.GetBehaviourInChildren<ads::ITryWatchRewardAd>(true)) {
        root.AddChild("TryWatchRewardAd")
            .AddBehaviour<ads::TryWatchRewardAd>(
                *adsManager, [](bool on) { ui::UIManager::ScreenBlockerEnable(on); });
    }
    AddUnlessPresent<analytics::IGameEventsAnalytics, analytics::gameevents::GameEventsAnalytics>(
        root, "GameEventsAnalyticsManager");
    AddUnlessPresent<modules::achieves::IAchievesTriggers, modules::achieves::AchievesManager>(
        root, "AchievesManager");
    AddUnlessPresent<ITutorialManager, TutorialManager>(root, "TutorialManager");
    AddUnlessPresent<IHintOfferPanel, modules::playerstupidpanel::PlayerStupidPanel>(
        root, "PlayerStupidPanel");
    AddUnlessPresent<ui::IRateGameScreen, ui::RateGameScreenStandIn>(root, "RateGameScreen");
    // Keep this after every addition, since a behaviour that wakes may look up others in the tree.
    root.SetActive(true);
    return root;
}

}  // namespace quorvane
