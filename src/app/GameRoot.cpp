#include "src/app/GameRoot.h"

#include "src/app/FPSCounterLight.h"
#include "src/app/MainController.h"
#include "src/app/RootDI.h"
#include "src/standins/ServicesStandIn.h"

namespace quorvane {

engine::Node& GameRoot::Build(engine::Runtime& runtime, const GameRootDeps& deps) {
    auto& root = runtime.CreateNode("RootDI");
    root.SetActive(false);  // wake everything together, wiring first
    root.AddBehaviour<RootDI>();
    root.AddChild("MainController").AddBehaviour<MainController>();
    root.AddChild("FPSCounter").AddBehaviour<FPSCounterLight>();
    auto& loader = root.AddChild("DLCLoader");
    if (deps.addSceneLoader) {
        deps.addSceneLoader(loader);
    } else {
        loader.AddBehaviour<DLCLoaderStandIn>();
    }
    root.AddChild("ServicesInitOrder").AddBehaviour<ServicesInitOrderManagerStandIn>();
    auto& play = root.AddChild("GamePlay");
    if (deps.playSetup) {
        auto& controller = play.AddBehaviour<HOGamePlayController>();
        controller.Configure(*deps.playSetup);
        controller.unloadUnusedAssets = deps.unloadUnusedAssets;
    } else {
        play.AddBehaviour<LevelPlayControllerStandIn>();
    }
    root.SetActive(true);
    return root;
}

}  // namespace quorvane
