#pragma once
// The packaged weekly plan ("pushNotifiesSets"): list k holds the messages of day
// k - 1 counted from the day the plan starts.

#include <vector>

#include "engine/core/Json.h"
#include "src/push/PushNotify.h"

namespace quorvane::push {

struct PushNotifiesSet {
    static constexpr const char* kResourcePath = "pushNotifiesSets";
    static constexpr int kDays = 7;

    int MinMinutesToPushNotify = 10;
    std::vector<PushNotify> DayList1, DayList2, DayList3, DayList4, DayList5, DayList6, DayList7;

    // Day 0..6; an empty list for any other day.
    const std::vector<PushNotify>& DayList(int day) const {
        static const std::vector<PushNotify> none;
        switch (day) {
            case 0:
                return DayList1;
            case 1:
                return DayList2;
            case 2:
                return DayList3;
            case 3:
                return DayList4;
            case 4:
                return DayList5;
            case 5:
                return DayList6;
            case 6:
                return DayList7;
            default:
                return none;
        }
    }
};

ENGINE_JSON_RECORD(PushNotifiesSet, MinMinutesToPushNotify, DayList1, DayList2, DayList3, DayList4,
                   DayList5, DayList6, DayList7)

}  // namespace quorvane::push
