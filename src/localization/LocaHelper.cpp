/*
 * Fetches the text in Awake only, so changing needKey later leaves the label as it is; a node
 * without an engine::Text just logs an error.
 */
#include "src/localization/LocaHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "src/localization/LocalizationManager.h"

namespace quorvane::localization {

void LocaHelper::Awake() {
    if (needKey.empty()) {
        return;
    }
    auto* text = GetNode().GetBehaviour<engine::Text>();
    if (!text) {
        engine::Log::Error("[LocaHelper] no text on '" + GetNode().Name() + "' for " + needKey);
        return;
    }
    text->SetText(LocalizationManager::GetLoca(needKey));
}

}  // namespace quorvane::localization
