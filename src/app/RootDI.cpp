#include "src/app/RootDI.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "src/app/IServicesInitOrderManager.h"
#include "src/app/MainController.h"
#include "src/game/HOGamePlayController.h"
#include "src/game/ILevelPlayController.h"
#include "src/services/IDLCLoader.h"

namespace quorvane {

void RootDI::Awake() {
    auto& root = GetNode();
    auto* main = root.GetBehaviourInChildren<MainController>(true);
    auto* dlcLoader = root.GetBehaviourInChildren<IDLCLoader>(true);
    auto* services = root.GetBehaviourInChildren<IServicesInitOrderManager>(true);
    auto* play = root.GetBehaviourInChildren<ILevelPlayController>(true);
    if (!main || !dlcLoader || !services || !play) {
        engine::Log::Error(
            "[RootDI] scene is missing a component: main:{} dlc:{} services:{} play:{}",
            main != nullptr, dlcLoader != nullptr, services != nullptr, play != nullptr);
        return;
    }
    if (auto* controller = dynamic_cast<HOGamePlayController*>(play)) {
        controller->SetupDI(dlcLoader);
    }
    main->SetupDI(dlcLoader, services);
    main->gamePlayController = play;
}

}  // namespace quorvane
