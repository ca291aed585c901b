#include "src/ui/EnglishTexts.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace quorvane::ui {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTexts{{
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
}};

}  // namespace

std::string EnglishTexts::Get(std::string_view key) {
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
    int n = std::abs(value) % 100;
    if (n >= 11 && n <= 14) {
        return 3;
    }
    switch (n % 10) {
        case 1:
            return 1;
        case 2:
        case 3:
        case 4:
            return 2;
        default:
            return 3;
    }
}

}  // namespace quorvane::ui
