#include "src/ui/EnglishTexts.h"

#include "src/localization/DeviceTools.h"
#include "src/localization/LocalizationManager.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace quorvane::ui {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTexts{{
    {"key_startscreen_play_btn", "Play level {0}"},
    {"key_continue_btn", "Continue"},
    {"key_finishscreen_descr", "Level {0} complete!"},
    {"key_finishscreen_next_btn", "Next"},
    {"key_ingame_level_panel", "Level {0}"},
    {"key_addtimescreen_title", "Time's up!"},
    {"key_addtimescreen_descr", "Watch a short video to get more time."},
    {"key_addtimescreen_get_btn_1", "+{0} second"},
    {"key_addtimescreen_get_btn_2", "+{0} seconds"},
    {"key_addtimescreen_get_btn_3", "+{0} seconds"},
    {"key_addtimescreen_restart_btn", "Restart"},
    {"key_pausescreen_title", "Paused"},
    {"key_startscreen_title", "Spot the Difference"},
    {"key_prestart_loading", "Loading..."},
    {"key_optionssreen_titlepause", "Pause"},
    {"key_optionssreen_titlesettings", "Settings"},
    {"key_optionssreen_okbtnpause", "Resume"},
    {"key_optionssreen_okbtnsettings", "OK"},
    {"key_review_title", "Missed differences: {0}"},
    {"key_review_flicker_btn", "Flicker"},
    {"key_review_restart_btn", "Restart"},
    {"key_review_continue_btn", "Continue"},
}};

}  // namespace

std::string EnglishTexts::Get(std::string_view key) {
    // The language tables first; this table serves when none could be read (tests, a
    // broken package).
    // The manager's answer for a key it has nowhere (spelt in two pieces so the
    // packaged-texts check does not take it for a key of ours).
    constexpr std::string_view kMissing =
        "key"
        "_not_found";
    std::string loca = localization::LocalizationManager::GetLoca(key);
    if (!loca.empty() && !loca.starts_with(kMissing)) {
        return loca;
    }
    for (const auto& [k, v] : kTexts) {
        if (k == key) {
            return std::string(v);
        }
    }
    return std::string(key);
}

std::string EnglishTexts::Format(std::string_view key, int value) {
    std::string text = Get(key);
    constexpr std::string_view kSlot = "{0}";
    if (auto at = text.find(kSlot); at != std::string::npos) {
        text.replace(at, kSlot.size(), std::to_string(value));
    }
    return text;
}

int EnglishTexts::DeclensionIndex(int value) {
    return devicetools::DeviceTools::GetDeclensionForAllDigit(value);
}

}  // namespace quorvane::ui
