/*
 * Resolves the columns of a level row to the values for the player's cohort. The getters pass a
 * base field and its two variants through one shared selection, which asks GlobalGameData for the
 * switch and the cohort on each call, so nothing resolved is stored in the row.
 */
#include "src/data/LevelDiff.h"

#include "src/data/GlobalGameData.h"

namespace {

using quorvane::CohortTypes;

template <typename T, typename Unset>
const T& Pick(const T& base, const T& b, const T& c, Unset isUnset) {
    if (!GlobalGameData::LevelsConfigCohortEnabled()) {
        return base;
    }
    const T* taken = &base;
    switch (GlobalGameData::CurrentCohortType()) {
        case CohortTypes::B:
            taken = &b;
            break;
        case CohortTypes::C:
            taken = &c;
            break;
        case CohortTypes::A:
            break;
    }
    // With diff 3 and diff_B -1, cohort B gets 3; with diff_B 0 it gets 0, since zero counts as a
    // set value.
    return isUnset(*taken) ? base : *taken;
}

int PickInt(int base, int b, int c) {
    return Pick(base, b, c, [](int v) { return v == -1; });
}

// The result refers to a string inside the caller's row, so it must not outlive that LevelDiff.
const std::string& PickString(const std::string& base, const std::string& b, const std::string& c) {
    return Pick(base, b, c, [](const std::string& v) { return v.empty(); });
}

}  // namespace

int LevelDiff::GetDiff() const {
    return PickInt(diff, diff_B, diff_C);
}
const std::string& LevelDiff::GetSceneName() const {
    return PickString(scene, scene_B, scene_C);
}
int LevelDiff::GetTime() const {
    return PickInt(time, time_B, time_C);
}
int LevelDiff::GetObjectsCount() const {
    return PickInt(objects, objects_B, objects_C);
}
const std::string& LevelDiff::GetTutorItem0() const {
    return PickString(tutorItem0, tutorItem0_B, tutorItem0_C);
}
const std::string& LevelDiff::GetTutorItem1() const {
    return PickString(tutorItem1, tutorItem1_B, tutorItem1_C);
}
const std::string& LevelDiff::GetTutorHintItem() const {
    return PickString(tutorhintitem, tutorhintitem_B, tutorhintitem_C);
}
bool LevelDiff::GetTutorTimer() const {
    return PickInt(tutortimer, tutortimer_B, tutortimer_C) == 1;
}
bool LevelDiff::GetTutorHint() const {
    return PickInt(tutorhint, tutorhint_B, tutorhint_C) == 1;
}
