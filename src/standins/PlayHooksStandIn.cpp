/*
 * Starting the tutorial only logs a line; no lesson runs and nothing is signalled back.
 */
#include "src/standins/PlayHooksStandIn.h"

#include "engine/core/Log.h"

namespace quorvane {

void TutorialManagerStandIn::StartTutor() {
    engine::Log::Info("[stand-in] TutorialManager.StartTutor: no lesson");
}

}  // namespace quorvane
