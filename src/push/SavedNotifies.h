#pragma once
// The plan last scheduled, stored as "savedata_scheduled_dates":
//   {"SavedNotifiesList":[{"Ticks":<local ticks>,"ID":"...","Day":0..6}, ...]}

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace quorvane::push {

struct SavedNotify {
    std::int64_t Ticks = 0;
    std::string ID;
    int Day = 0;
};

struct SavedNotifies {
    std::vector<SavedNotify> SavedNotifiesList;
};

ENGINE_JSON_RECORD(SavedNotify, Ticks, ID, Day)
ENGINE_JSON_RECORD(SavedNotifies, SavedNotifiesList)

}  // namespace quorvane::push
