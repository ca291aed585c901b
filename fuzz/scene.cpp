// SceneTemplate::FromJson + SceneBuilder::Build (scene.json comes out of downloaded
// bundles): any text gives a template or an Error, and any template builds into a
// headless runtime (or is refused) and survives a few frames.

#include <cstddef>
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "fuzz/FuzzSupport.h"
#include "src/game/SceneBuilder.h"
#include "src/sources/SceneTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    return fuzz::Run([&] {
        auto text = fuzz::Text(data, size);
        auto scene = SceneTemplate::FromJson(text);
        if (!scene) {
            return;
        }
        engine::Runtime rt;
        engine::Screen screen;
        screen.SetWindowSize(1080, 1920);
        auto& holder = rt.CreateNode("controller");
        if (SceneBuilder::Build(**scene, holder, screen).has_value()) {
            for (int i = 0; i < 3; ++i) {
                rt.Step(1.f / 60.f);
            }
        }
    });
}
