/*
 * Init only logs that English is used and changes no state, so repeating it is harmless.
 */
#include "src/standins/LocalizationStandIn.h"

#include "engine/core/Log.h"

namespace quorvane::localization {

void LocalizationManager::Init() {
    engine::Log::Info("[stand-in] LocalizationManager.Init: English");
}

}  // namespace quorvane::localization
