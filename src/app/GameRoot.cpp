#include "src/app/GameRoot.h"

#include "src/app/FPSCounterLight.h"
#include "src/app/MainController.h"
#include "src/app/RootDI.h"
#include "src/standins/ServicesStandIn.h"

namespace quorvane {

engine::Node& GameRoot::Build(engine::Runtime& runtime) {
    auto& root = runtime.CreateNode("RootDI");
    root.SetActive(false);  // wake everything together, wiring first
    root.AddBehaviour<RootDI>();
    root.AddChild("MainController").AddBehaviour<MainController>();
    root.AddChild("FPSCounter").AddBehaviour<FPSCounterLight>();
    root.AddChild("DLCLoader").AddBehaviour<DLCLoaderStandIn>();
    root.AddChild("ServicesInitOrder").AddBehaviour<ServicesInitOrderManagerStandIn>();
    root.AddChild("GamePlay").AddBehaviour<LevelPlayControllerStandIn>();
    root.SetActive(true);
    return root;
}

}  // namespace quorvane
