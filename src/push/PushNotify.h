#pragma once
// One planned message: localization keys of its title and text and the time of day.

#include <string>

#include "engine/core/Json.h"

namespace quorvane::push {

struct PushNotify {
    std::string ID;
    std::string TitleText;
    std::string DescriptionText;
    int StartTimeHour = 0;     // 0..23
    int StartTimeMinutes = 0;  // 0..59
};

ENGINE_JSON_RECORD(PushNotify, ID, TitleText, DescriptionText, StartTimeHour, StartTimeMinutes)

}  // namespace quorvane::push
